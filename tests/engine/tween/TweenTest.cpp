/*
 * Runs tweens through the engine's frame loop and checks where values land, when callbacks fire
 * and what ends a tween early. Tweens are created through static functions and advanced by a tween
 * system that has to be added to the engine first; the last test shows what happens without one.
 * Most tests tick in steps of 0.1 seconds, so a one-second tween is halfway after five ticks. The
 * time scale is global, so the fixture restores it after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

using engine::Ease;
using engine::Tween;
using engine::Vec2;

constexpr float kFrame = 0.1f;

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : tweens(engine.AddSystem<engine::TweenSystem>()) {}
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    void Ticks(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }

    engine::Engine engine;
    // Initialised from the engine in the constructor, so it has to stay declared after it.
    engine::TweenSystem& tweens;
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(TweenTest, MoveEasesToTheWorldTargetAndCompletesOnce) {
    auto& parent = engine.CreateObject("parent");
    parent.transform().SetLocalPosition({10.0f, 0.0f});
    auto& box = engine.CreateObject("box", &parent.transform());
    int completions = 0;
    // The target is a world position: the box starts at x = 10 through its parent and ends at
    // local x = 10, not 20.
    Tween::Move(box, {20.0f, 4.0f}, 1.0f, Ease::Linear).OnComplete([&] { ++completions; });

    Ticks(5);
    ExpectNear(box.transform().position(), {15.0f, 2.0f});
    Ticks(5);
    ExpectNear(box.transform().position(), {20.0f, 4.0f});
    ExpectNear(box.transform().localPosition(), {10.0f, 4.0f});
    EXPECT_EQ(completions, 1);
    Ticks(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseStartsFastAndStartValueIsReadWhenItFirstMoves) {
    auto& box = engine.CreateObject("box");
    auto handle = Tween::MoveLocal(box, {1.0f, 0.0f}, 1.0f);
    box.transform().SetLocalPosition({-1.0f, 0.0f});  // before the tween's first update
    Ticks(5);
    // Starting from -1 the distance is 2, and OutQuad at half time is 0.75, giving 0.5. A start
    // value read at creation would have been 0 and given 0.75 instead.
    EXPECT_NEAR(box.transform().localPosition().x, -1.0f + 2.0f * 0.75f, 1e-4f);  // OutQuad
    EXPECT_TRUE(handle.IsActive());
}

TEST_F(TweenTest, TimeScaleZeroHoldsTweensUntilTimeRunsAgain) {
    auto& box = engine.CreateObject("box");
    bool done = false;
    Tween::Scale(box, {3.0f, 3.0f}, 0.5f).OnComplete([&] { done = true; });
    engine::Time::SetTimeScale(0.0f);
    // Unscaled, these ticks add up to two seconds, four times the tween's duration, so any leak of
    // real time would show.
    Ticks(20);
    ExpectNear(box.transform().localScale(), {1.0f, 1.0f});
    EXPECT_FALSE(done);
    engine::Time::SetTimeScale(1.0f);
    Ticks(5);
    ExpectNear(box.transform().localScale(), {3.0f, 3.0f});
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, DestroyedTargetAndKilledTweenEndWithoutCallingBack) {
    auto& doomed = engine.CreateObject("doomed");
    auto& kept = engine.CreateObject("kept");
    int callbacks = 0;
    Tween::Move(doomed, {0.0f, 25.0f}, 1.0f).OnComplete([&] { ++callbacks; });
    auto killed = Tween::Move(kept, {5.0f, 0.0f}, 1.0f);
    killed.OnComplete([&] { ++callbacks; });
    Ticks(2);
    engine.Destroy(doomed);
    killed.Kill();
    // Taken after two ticks of movement, so the check at the end proves that killing leaves the
    // object where it was, neither finishing the move nor undoing it.
    Vec2 heldAt = kept.transform().position();
    Ticks(20);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.activeCount(), 0u);
    EXPECT_FALSE(killed.IsActive());
    ExpectNear(kept.transform().position(), heldAt);
}

TEST_F(TweenTest, ZeroDurationLandsOnTheNextUpdateEvenWhenPaused) {
    auto& box = engine.CreateObject("box");
    bool done = false;
    Tween::Move(box, {7.0f, 7.0f}, 0.0f).OnComplete([&] { done = true; });
    // Even with no duration, nothing is applied at creation; the value and the callback wait for
    // the next tick.
    ExpectNear(box.transform().position(), {0.0f, 0.0f});
    engine::Time::SetTimeScale(0.0f);
    Ticks(1);
    ExpectNear(box.transform().position(), {7.0f, 7.0f});
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, SeveralTweensRunTogetherAndACompletionCanChainTheNext) {
    auto& box = engine.CreateObject("box");
    std::vector<float> values;
    std::vector<std::string> order;
    Tween::Scale(box, {2.0f, 2.0f}, 0.2f, Ease::Linear).OnComplete([&] {
        order.push_back("scale");
    });
    Tween::Float(
        0.0f, 10.0f, 0.4f, [&](float v) { values.push_back(v); }, Ease::Linear)
        .OnComplete([&] { order.push_back("float"); });
    Tween::Move(box, {1.0f, 0.0f}, 0.1f, Ease::Linear).OnComplete([&] {
        order.push_back("move");
        // Created inside a callback during the first tick, this tween first advances in the
        // second. Had it run at once, "chained" would come before "scale" in the order below.
        Tween::Move(box, {1.0f, 1.0f}, 0.1f, Ease::Linear).OnComplete([&] {
            order.push_back("chained");
        });
    });
    Ticks(4);
    EXPECT_EQ(order, (std::vector<std::string>{"move", "scale", "chained", "float"}));
    // One call per tick with 2.5, 5, 7.5 and 10, the last being the exact end of the range.
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[1], 5.0f, 1e-4f);
    ExpectNear(box.transform().position(), {1.0f, 1.0f});
    ExpectNear(box.transform().localScale(), {2.0f, 2.0f});
}

TEST_F(TweenTest, FloatLinkedToAnObjectEndsWithIt) {
    auto& owner = engine.CreateObject("owner");
    int updates = 0;
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float) { ++updates; }).LinkTo(owner);
    Ticks(1);
    engine.Destroy(owner);
    Ticks(3);
    // The single update comes from the tick before the owner was destroyed.
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, SceneChangeEndsUnboundTweensAndThoseOfItsObjects) {
    auto& keeper = engine.CreateObject("keeper");
    engine.DontDestroyOnLoad(keeper);
    int unboundCalls = 0, sceneCalls = 0, keeperCalls = 0;
    // The next scene builds nothing, so whatever still runs after the switch was carried over.
    engine.scenes().Register("Next", [](engine::Engine&) {});
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float) { ++unboundCalls; });
    // The linked object belongs to the current scene and goes with it, while the keeper was marked
    // to survive.
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float) { ++sceneCalls; }).LinkTo(engine.CreateObject("hud"));
    Tween::Float(0.0f, 1.0f, 1.0f, [&](float) { ++keeperCalls; }).LinkTo(keeper);
    Ticks(1);
    ASSERT_TRUE(engine.scenes().LoadScene("Next"));  // between frames: the switch is at once
    Ticks(2);
    EXPECT_EQ(unboundCalls, 1);
    EXPECT_EQ(sceneCalls, 1);
    // One tick before the switch and two after it; the other two tweens count only the first.
    EXPECT_EQ(keeperCalls, 3);
}

TEST(TweenWithoutSystem, LogsAndGivesAnEmptyHandle) {
    engine::Engine engine;
    // The error is expected here, so it is kept off the console and counted through the
    // subscription instead.
    engine::Log::SetEchoToStderr(false);
    int errors = 0;
    int token =
        engine::Log::Subscribe([&](const std::string&, const std::string&, engine::LogType type) {
            errors += type == engine::LogType::Error;
        });
    auto& box = engine.CreateObject("box");
    // OnComplete is chained on the empty handle, which must accept the call without a tween behind
    // it.
    auto handle = Tween::Move(box, {1.0f, 1.0f}, 1.0f).OnComplete([] {});
    // The subscriber holds a reference to the local counter, so it has to be removed before this
    // test returns.
    engine::Log::Unsubscribe(token);
    engine::Log::SetEchoToStderr(true);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(errors, 1);
    // Killing an empty handle must do nothing; reaching the end of the test is the check.
    handle.Kill();
}

}  // namespace
