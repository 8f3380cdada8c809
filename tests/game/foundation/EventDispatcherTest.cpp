/*
 * Checks the event bus: registering, removing and posting, both on the dispatcher itself and
 * through the static extension forms, which take no dispatcher. Listeners are bound to an owner
 * component, and much of the file is about what happens to them when that owner is destroyed or
 * its scene is replaced. One test pins the order of delivery when a listener changes the list
 * while it is being walked.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/foundation/EventDispatcher.h"

namespace velkarn {
namespace {

using Ext = EventDispatcherExtension;

// A listener that counts its calls and keeps the last payload, so a test can tell both how often
// it was reached and with what.
struct Counter : engine::Component {
    int calls = 0;
    std::any lastParam;
    void OnEvent(engine::Component*, const std::any& param) {
        ++calls;
        lastParam = param;
    }
    // Builds a new callback on each call. Removal still finds the registered one, because
    // callbacks made from the same object and method compare as equal.
    EventCallback Callback() { return EventCallback::Of(this, &Counter::OnEvent); }
};

struct DispatcherTest : ::testing::Test {
    engine::Engine engine;
    // Both references are initialised from engine, so engine has to be declared before them.
    EventDispatcher& bus = engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    Counter& counter = engine.CreateObject("listener").AddComponent<Counter>();
};

TEST_F(DispatcherTest, PostingWithoutListenersDoesNothing) {
    bus.PostEvent(EventID::CoinChange, nullptr);
    // Posting must not leave an empty entry behind for an event nobody listens to.
    EXPECT_FALSE(bus.HasEntry(EventID::CoinChange));
}

TEST_F(DispatcherTest, EachRegistrationIsCalledAndRemovalTakesOneAway) {
    Ext::RegisterListener(&counter, EventID::StartGame, counter.Callback());
    // The same callback twice is not merged: it holds two places in the list and gets two calls
    // per post.
    Ext::RegisterListener(&counter, EventID::StartGame, counter.Callback());
    Ext::PostEvent(&counter, EventID::StartGame);
    EXPECT_EQ(counter.calls, 2);
    Ext::RemoveListener(&counter, EventID::StartGame, counter.Callback());
    Ext::PostEvent(&counter, EventID::StartGame, 42);
    // One removal took away one of the two registrations, so this post adds a single call: 2 + 1 =
    // 3.
    EXPECT_EQ(counter.calls, 3);
    EXPECT_EQ(std::any_cast<int>(counter.lastParam), 42);
}

TEST_F(DispatcherTest, RemovingTheLastListenerRemovesTheEntry) {
    bus.RegisterListener(EventID::HatPicked, counter.Callback());
    bus.RemoveListener(EventID::HatPicked, counter.Callback());
    EXPECT_FALSE(bus.HasEntry(EventID::HatPicked));
    bus.RemoveListener(EventID::HatPicked, counter.Callback());  // not registered: ignored
    bus.RegisterListener(EventID::HatPicked, counter.Callback());
    EXPECT_EQ(bus.ListenerCount(EventID::HatPicked), 1u);
}

// The list starts as first, second, third. While first runs at index 0 it appends late and removes
// itself, leaving second, third, late. The walk goes on at index 1 with third and then index 2
// with late, so second misses this post and late already gets it.
TEST_F(DispatcherTest, ListenersAddedOrRemovedDuringDeliveryFollowTheLiveList) {
    std::vector<std::string> calls;
    auto late = EventCallback::Bind(
        &counter, [&](engine::Component*, const std::any&) { calls.push_back("late"); });
    auto second = EventCallback::Bind(
        &counter, [&](engine::Component*, const std::any&) { calls.push_back("second"); });
    auto third = EventCallback::Bind(
        &counter, [&](engine::Component*, const std::any&) { calls.push_back("third"); });
    // Declared before it is assigned, so that the lambda can capture it by reference and name
    // itself in the removal.
    EventCallback first;
    first = EventCallback::Bind(&counter, [&](engine::Component*, const std::any&) {
        calls.push_back("first");
        bus.RegisterListener(EventID::StartGame, late);
        bus.RemoveListener(EventID::StartGame, first);  // everything after it shifts down
    });
    bus.RegisterListener(EventID::StartGame, first);
    bus.RegisterListener(EventID::StartGame, second);
    bus.RegisterListener(EventID::StartGame, third);
    bus.PostEvent(EventID::StartGame, nullptr);
    // The removal moved "second" to index 0, which the walk has already passed.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "late"}));
}

TEST_F(DispatcherTest, ExtensionFormsDoNothingWithoutADispatcher) {
    // From here on bus refers to a destroyed component, so the test may only use the extension
    // forms.
    engine.Destroy(bus.gameObject());
    engine.Tick(0.016f);
    ASSERT_FALSE(EventDispatcher::Instance);
    Ext::RegisterListener(&counter, EventID::StartGame, counter.Callback());
    Ext::PostEvent(&counter, EventID::StartGame);
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(DispatcherTest, RemoveRedundanciesDropsListenersOfDestroyedOwners) {
    bus.RegisterListener(EventID::CharacterDied, counter.Callback());
    // This callback has no function, but it has the same owner as the one above. The entry
    // disappears only if both are dropped.
    bus.RegisterListener(EventID::CharacterDied, EventCallback::Bind(&counter, nullptr));
    engine.Destroy(counter.gameObject());
    engine.Tick(0.016f);
    bus.RemoveRedundancies();
    EXPECT_FALSE(bus.HasEntry(EventID::CharacterDied));
}

// Loads the same scene twice, so that the first hud's listener is left behind on a bus that
// outlives it.
TEST(DispatcherSceneTest, ListenersOfAnUnloadedSceneAreNeverCalled) {
    engine::Engine engine;
    // The bus comes from an earlier scene and survives, as it does in the game, so the first
    // match scene's listener is really registered and really left behind.
    engine.scenes().Register(
        "Splash", [](engine::Engine& e) { e.CreateObject("bus").AddComponent<EventDispatcher>(); });
    int calls = 0;
    engine.scenes().Register("Game", [&](engine::Engine& e) {
        auto& hud = e.CreateObject("hud").AddComponent<Counter>();
        Ext::RegisterListener(
            &hud, EventID::StartGame,
            EventCallback::Bind(&hud, [&](engine::Component*, const std::any&) { ++calls; }));
    });
    engine.scenes().LoadScene("Splash");
    engine.Tick(0.016f);
    ASSERT_TRUE(EventDispatcher::Instance);
    engine.scenes().LoadScene("Game");
    engine.Tick(0.016f);
    ASSERT_EQ(EventDispatcher::Instance->ListenerCount(EventID::StartGame), 1u);
    engine.scenes().LoadScene("Game");
    engine.Tick(0.016f);
    ASSERT_TRUE(EventDispatcher::Instance);
    // One, not two: the old hud's listener was dropped and only the new hud's remains.
    EXPECT_EQ(EventDispatcher::Instance->ListenerCount(EventID::StartGame), 1u);
    // The sender may be null; the post still reaches the bus.
    Ext::PostEvent(nullptr, EventID::StartGame);
    EXPECT_EQ(calls, 1);
}

TEST(DispatcherSceneTest, ADestroyedListenerIsSkippedEvenBeforeTheNextSceneLoad) {
    engine::Engine engine;
    auto& bus = engine.CreateObject("bus").AddComponent<EventDispatcher>();
    // The Ref turns false once the object is destroyed, so the last check proves that the post
    // really ran with a dead listener in the list.
    engine::Ref<Counter> gone = engine.CreateObject("gone").AddComponent<Counter>();
    bus.RegisterListener(EventID::StartGame, gone->Callback());
    engine.Destroy(gone->gameObject());
    engine.Tick(0.016f);
    bus.PostEvent(EventID::StartGame, nullptr);  // would touch freed memory if called
    EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace velkarn
