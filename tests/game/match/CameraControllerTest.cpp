#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/fighters/Player.h"
#include "game/match/CameraController.h"
#include "game/match/Map.h"
#include "game/match/MatchView.h"
#include "tests/game/fighters/FighterFixture.h"

namespace velkarn::test {
namespace {

// The match camera over the tiny arena, with the arena's camera limits set by each test.
class CameraTest : public FighterFixture {
protected:
    CameraTest() {
        engine::Random::Seed(3);
        auto& arena = engine.CreateObject("Arena").AddComponent<Map>();
        low = &engine.CreateObject("CameraMin", &arena.transform());
        high = &engine.CreateObject("CameraMax", &arena.transform());
        arena.minTf = low;
        arena.maxTf = high;
        Limits({-30.0f, -10.0f}, {30.0f, 20.0f});
        auto& cameraGo = engine.CreateObject("Main Camera");
        cameraGo.tag = "MainCamera";
        cameraGo.AddComponent<engine::Camera>().orthographicSize = MatchView::halfHeight;
        camera = &cameraGo.AddComponent<CameraController>();
    }

    void Limits(engine::Vec2 min, engine::Vec2 max) {
        low->transform().SetPosition(min);
        high->transform().SetPosition(max);
    }
    engine::Vec2 At() const { return camera->transform().position(); }
    // The player by a blow; an enemy in a kill zone, which the end of the match (strikes harm
    // nobody then) does not stop.
    static void Kill(Character& c) { c.AddHp(true, -1000, c.entityType() == EntityType::Enemy); }
    // Enough frames for the glide to settle.
    void Settle() { Seconds(2.0f); }

    engine::GameObject* low = nullptr;
    engine::GameObject* high = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(CameraTest, TheViewCentresOneUnitAboveThePlayerAndStopsAtTheLimits) {
    const float halfW = MatchView::width / 2.0f;
    const float halfH = MatchView::halfHeight;
    struct Case {
        const char* what;
        engine::Vec2 min, max;
        float playerX;
        engine::Vec2 expected;
    };
    const Case cases[] = {
        {"in the open", {-30, -10}, {30, 20}, 4.0f, {4.0f, 1.0f}},
        {"at the left edge", {-30, -10}, {30, 20}, -29.0f, {-30.0f + halfW, 1.0f}},
        {"at the right edge", {-30, -10}, {30, 20}, 29.0f, {30.0f - halfW, 1.0f}},
        {"above the floor", {-30, -2}, {30, 20}, 0.0f, {0.0f, -2.0f + halfH}},
        {"below the ceiling", {-30, -20}, {30, 3}, 0.0f, {0.0f, 3.0f - halfH}},
        // A wide phone shows more than a narrow or low arena holds: its middle.
        {"narrower and lower than the view", {-6, -4}, {10, 4}, -5.0f, {2.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Limits(c.min, c.max);
        Player& p = SpawnPlayer(c.playerX);
        Settle();
        EXPECT_NEAR(At().x, c.expected.x, 0.01f);
        EXPECT_NEAR(At().y, c.expected.y, 0.01f);
        engine.Destroy(p.gameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, TheCameraWaitsForAFocusThenGlidesATenthOfTheWayPerTenthOfASecond) {
    camera->transform().SetPosition({-5.0f, 1.0f});
    Frames(10);
    EXPECT_EQ(At(), (engine::Vec2{-5.0f, 1.0f})) << "nothing to look at yet";
    SpawnPlayer(7.0f);
    engine::Vec2 from = At();
    EXPECT_NE(from, (engine::Vec2{-5.0f, 1.0f})) << "under way";
    Frames(1);
    // One sixtieth of a second covers a sixth of what is left of the way.
    EXPECT_NEAR(At().x, from.x + (7.0f - from.x) / 6.0f, 0.01f);
    EXPECT_NEAR(At().y, 1.0f, 0.01f);
}

TEST_F(CameraTest, AGlideEndsExactlyOnItsTargetAndTheViewThenStandsStill) {
    SpawnPlayer(4.0f);
    Seconds(1.0f);
    const engine::Vec2 arrived = At();
    EXPECT_EQ(arrived, camera->target) << "not an ever smaller step short of it";
    Seconds(1.0f);
    EXPECT_EQ(At(), arrived);
}

TEST_F(CameraTest, ThePausedCameraHoldsStillAndGoesOnWhenLetGo) {
    Player& p = SpawnPlayer(0.0f);
    Settle();
    camera->PauseMove(true);
    p.transform().SetPosition({8.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_NEAR(At().x, 0.0f, 0.01f);
    camera->mPause = false;
    Settle();
    EXPECT_NEAR(At().x, 8.0f, 0.01f);
}

TEST_F(CameraTest, AfterThePlayerIsKilledTheViewFollowsALivingEnemyAndSwitchesOnlyWhenItDies) {
    Player& p = SpawnPlayer(0.0f);
    std::vector<Character*> enemies{&Spawn(-12.0f), &Spawn(0.5f), &Spawn(12.0f)};
    Settle();
    // An enemy's death while the player lives changes nothing.
    Kill(*enemies[1]);
    Settle();
    EXPECT_TRUE(camera->followPlayer);
    EXPECT_FALSE(camera->follower);
    EXPECT_NEAR(At().x, 0.0f, 0.01f);

    Kill(p);
    EXPECT_FALSE(camera->followPlayer);
    Character* first = camera->follower.get();
    ASSERT_TRUE(first == enemies[0] || first == enemies[2]) << "a living enemy";
    Settle();
    EXPECT_NEAR(At().x, first->transform().position().x, 0.01f);

    // The other one dies: the follower stays. Then the follower dies: the last one is taken.
    Character* other = first == enemies[0] ? enemies[2] : enemies[0];
    Kill(*other);
    EXPECT_EQ(camera->follower.get(), first);
    Character& last = Spawn(10.0f);
    Kill(*first);
    EXPECT_EQ(camera->follower.get(), &last);
}

TEST_F(CameraTest, APlayerFallenIntoADeathZoneHangsASecondThenRisesOffTheScreen) {
    std::vector<engine::Component*> outOfScreen;
    Player& p = SpawnPlayer(0.0f);
    // The match removes the body once it is reported gone, so its height is read then.
    float goneAtY = 0.0f;
    dispatcher->RegisterListener(
        EventID::CharacterOutScreen,
        EventCallback::Bind(nullptr, [&](engine::Component* sender, const std::any&) {
            outOfScreen.push_back(sender);
            goneAtY = p.transform().position().y;
        }));
    Character& enemy = Spawn(6.0f);
    Settle();
    p.transform().SetPosition({0.0f, -3.0f});
    Frames(1);
    p.AddHp(true, -100000, true);
    ASSERT_TRUE(p.dieByDieLayer);

    Seconds(0.9f);
    EXPECT_NEAR(p.transform().position().y, -3.0f, 0.01f) << "hangs where it died";
    EXPECT_TRUE(camera->followPlayer);

    Seconds(0.2f);
    EXPECT_FALSE(camera->followPlayer) << "the view moves on as the body starts to rise";
    EXPECT_EQ(camera->follower.get(), &enemy);
    EXPECT_GT(p.transform().position().y, -3.0f);
    EXPECT_TRUE(outOfScreen.empty());

    Seconds(3.0f);
    ASSERT_EQ(outOfScreen.size(), 1u) << "reported gone once the rise ends";
    EXPECT_NEAR(goneAtY, 25.0f, 0.01f);
    EXPECT_EQ(outOfScreen.front(), camera);
    EXPECT_NEAR(At().x, 6.0f, 0.01f);
}

}  // namespace
}  // namespace velkarn::test
