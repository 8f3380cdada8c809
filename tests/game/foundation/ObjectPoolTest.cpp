/*
 * Exercises ObjectPool with a bare template: creating ahead, handing out, taking back, and coping
 * with instances that were destroyed elsewhere. The pool keeps one list per template, holding
 * instances in use as well as free ones, and an inactive instance counts as free. Callers may move
 * an instance under another parent, so it can die with that parent while the pool still lists it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/foundation/ObjectPool.h"
#include "tests/support/LogCapture.h"

namespace velkarn {
namespace {

struct PoolTest : ::testing::Test {
    engine::Engine engine;
    engine::TemplatePtr bullet = engine::MakeTemplate("Bullet", [](engine::GameObject&) {});
    ObjectPool& pool = engine.CreateObject("ObjectPool").AddComponent<ObjectPool>();
    LogCapture log;
    // A shorthand into log, which therefore has to be declared first.
    std::vector<std::string>& errors = log.errors;
};

TEST_F(PoolTest, RunningOutGrowsTheListByOneAndLogs) {
    pool.CreateObjects(bullet, 1);
    engine::GameObject* first = pool.GetObject(bullet, {1, 2});
    // The only instance made ahead is already out, so the list grows from 1 to 2. The caller still
    // gets a working object, and the log names the template that ran short.
    engine::GameObject* second = pool.GetObject(bullet, {3, 4});
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeSelf() && second->activeSelf());
    EXPECT_EQ(pool.ListSize(bullet), 2u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Bullet"), std::string::npos);
    EXPECT_EQ(second->transform().position(), (engine::Vec2{3, 4}));
}

TEST_F(PoolTest, AReleasedInstanceIsHandedOutAgainAtTheNewPlace) {
    engine::GameObject* a = pool.GetObject(bullet, {0, 0});
    pool.ReleaseObject(*a);
    EXPECT_FALSE(a->activeSelf());
    // Release also brings the instance back under the pool, besides switching it off.
    EXPECT_EQ(a->transform().parent(), &pool.transform());
    engine::GameObject* b = pool.GetObject(bullet, {5, 6});
    EXPECT_EQ(a, b);
    EXPECT_EQ(b->transform().position(), (engine::Vec2{5, 6}));
}

TEST_F(PoolTest, DestroyedEntriesAreDroppedAndTheFreeOneReturned) {
    pool.CreateObjects(bullet, 2);
    engine::GameObject* first = pool.GetObject(bullet, {});
    engine::GameObject* sceneEntry = pool.GetObject(bullet, {});
    auto& listContainer = engine.CreateObject("list");
    // Destroying the container will now take this instance along, while the pool's list still
    // holds it.
    first->transform().SetParent(&listContainer.transform());  // the scene owns it now
    pool.ReleaseObject(*sceneEntry);
    engine.Destroy(listContainer);
    engine.Tick(0.016f);
    // Cleared so that the check below covers the next GetObject alone, which must find the free
    // entry without growing the list.
    errors.clear();
    EXPECT_EQ(pool.GetObject(bullet, {}), sceneEntry);
    EXPECT_EQ(pool.ListSize(bullet), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(PoolTest, ReleaseAllOnAListOfDestroyedEntriesEmptiesIt) {
    auto& holder = engine.CreateObject("holder");
    // Nothing was created ahead, so each of these calls adds an instance to the list. Both then
    // die with holder, and ReleaseAll has to drop them rather than switch them off.
    pool.GetObject(bullet, {})->transform().SetParent(&holder.transform());
    pool.GetObject(bullet, {})->transform().SetParent(&holder.transform());
    engine.Destroy(holder);
    engine.Tick(0.016f);
    pool.ReleaseAll();
    EXPECT_EQ(pool.ListSize(bullet), 0u);
}

TEST_F(PoolTest, PreCreationHappensOnceAndSecondPoolRemovesItself) {
    EXPECT_NE(pool.CreateObjects(bullet, 3), nullptr);
    // A template that already has a list is refused with null and gains nothing, so the size stays
    // at 3 and not 6.
    EXPECT_EQ(pool.CreateObjects(bullet, 3), nullptr);
    EXPECT_EQ(pool.CreateObjects(nullptr, 3), nullptr);
    EXPECT_EQ(pool.ListSize(bullet), 3u);

    engine::Ref<engine::GameObject> second = engine.CreateObject("ObjectPool (2)");
    second->AddComponent<ObjectPool>();
    engine.Tick(0.016f);
    EXPECT_FALSE(second);
    EXPECT_EQ(ObjectPool::Instance.get(), &pool);
}

TEST_F(PoolTest, PoolPreCreatesItsOrdersAndSurvivesSceneChanges) {
    engine.scenes().Register("Menu", [this](engine::Engine& e) {
        auto& go = e.CreateObject("ObjectPool");
        auto& p = go.AddComponent<ObjectPool>();
        // The order is added after AddComponent has returned, so the pool can only act on it
        // later; by the end of the tick that follows the load, all four exist.
        p.prefAmounts.push_back({bullet, 4});
    });
    // The fixture's own pool has to go first, or the one from the scene would be the second and
    // remove itself.
    engine.Destroy(pool.gameObject());
    engine.Tick(0.016f);
    engine.scenes().LoadScene("Menu");
    engine.Tick(0.016f);
    ASSERT_TRUE(ObjectPool::Instance);
    EXPECT_EQ(ObjectPool::Instance->ListSize(bullet), 4u);
    engine.scenes().LoadScene("Menu");
    engine.Tick(0.016f);
    // Another tick leaves room for the duplicate pool from the reload to be gone before pools are
    // counted.
    engine.Tick(0.016f);
    EXPECT_EQ(engine.FindObjectsOfType<ObjectPool>().size(), 1u);
    EXPECT_EQ(ObjectPool::Instance->ListSize(bullet), 4u);
}

TEST_F(PoolTest, AnInstanceHandedOutAgainKeepsTheParentItsCallerGaveIt) {
    auto& list = engine.CreateObject("list");
    engine::GameObject* entry = pool.GetObject(bullet, {});
    entry->transform().SetParent(&list.transform());
    // Switching it off directly, without ReleaseObject, frees the instance but leaves it under its
    // parent.
    entry->SetActive(false);  // free again, but still under the list
    EXPECT_EQ(pool.GetObject(bullet, {2, 3}), entry);
    EXPECT_EQ(entry->transform().parent(), &list.transform());
    EXPECT_EQ(entry->transform().position(), (engine::Vec2{2, 3}));
}

}  // namespace
}  // namespace velkarn
