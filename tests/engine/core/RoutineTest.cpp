/*
 * Drives coroutine-style routines on a component through an engine ticked by hand, and checks when
 * they advance, finish or are cut off. A test starts a routine on the timer, ticks in frames of
 * 0.1 s and watches a step counter that the routines raise as they pass their waits. The waits
 * count game time, so the time scale stretches or holds them, while the handle returned at the
 * start tells whether the routine still runs and can stop it. The last test turns to physics
 * steps, which come at a fixed rate inside a frame of limited length.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

using engine::Component;
using engine::Engine;

class Timer : public Component {
public:
    // Progress mark shared by the routines below; their different increments (1, 10, 100) let one
    // sum show which parts ran.
    int steps = 0;
    engine::Routine TwoSecondsThenDone() {
        co_await engine::WaitSeconds{1.0f};
        ++steps;
        co_await engine::WaitSeconds{1.0f};
        ++steps;
    }
    engine::Routine Outer() {
        co_await TwoSecondsThenDone();  // a step made of a whole routine
        steps += 10;
        co_await Instant();
        steps += 100;
    }
    engine::Routine Instant() {
        ++steps;
        co_return;
    }
    // Keeps a reference to the caller's bool, not a copy, so that bool must outlive the routine.
    engine::Routine UntilFlag(const bool& flag) {
        co_await engine::WaitUntil{[&flag] { return flag; }};
        ++steps;
    }
};

struct Fixture : ::testing::Test {
    // Must stay above timer, whose initializer already uses the engine.
    Engine engine;
    Timer& timer = engine.CreateObject("timer").AddComponent<Timer>();
    // Frames of 0.1 s real time until the predicate holds; answers the frames it took.
    int FramesUntil(auto pred, int limit = 1000) {
        // Ticks before it asks, so the smallest answer is 1 even if the predicate already held; -1
        // means the limit ran out.
        for (int i = 1; i <= limit; ++i) {
            engine.Tick(0.1f);
            if (pred()) return i;
        }
        return -1;
    }
};

TEST_F(Fixture, GameTimeWaitsFollowTheTimeScale) {
    struct Case {
        float timeScale;
        int framesForFirstStep;  // frames of 0.1 s real time
    };
    for (Case c : {Case{1.0f, 10}, Case{0.5f, 20}}) {
        SCOPED_TRACE(c.timeScale);
        timer.steps = 0;
        engine::Time::SetTimeScale(c.timeScale);
        auto handle = timer.StartRoutine(timer.TwoSecondsThenDone());
        // At scale 0.5 a frame adds 0.05 s of game time, so the first one-second wait takes 20
        // frames instead of 10.
        EXPECT_EQ(FramesUntil([&] { return timer.steps == 1; }), c.framesForFirstStep);
        // Without this the second wait would go on into the next case and raise the counter that
        // was reset for it.
        handle.Stop();
    }
}

TEST_F(Fixture, TimeScaleZeroHoldsGameTimeWaitsButNotFrames) {
    engine::Time::SetTimeScale(0.0f);
    timer.StartRoutine(timer.TwoSecondsThenDone());
    EXPECT_EQ(FramesUntil([&] { return timer.steps > 0; }, 100), -1);
    engine::Time::SetTimeScale(1.0f);
    // A full 10 frames are still needed, so the 100 held frames added nothing to the wait.
    EXPECT_EQ(FramesUntil([&] { return timer.steps == 1; }), 10);
}

TEST_F(Fixture, RoutineResumesOnTheFrameAfterItsConditionHolds) {
    bool flag = false;
    timer.StartRoutine(timer.UntilFlag(flag));
    engine.Tick(0.1f);
    EXPECT_EQ(timer.steps, 0);
    flag = true;
    engine.Tick(0.1f);
    EXPECT_EQ(timer.steps, 1);
}

TEST_F(Fixture, AwaitingARoutineRunsItAsOneStep) {
    auto handle = timer.StartRoutine(timer.Outer());
    EXPECT_EQ(FramesUntil([&] { return timer.steps == 1; }), 10);
    // The inner routine's end lets the outer one go on in the same frame, through the routine
    // that ends without waiting.
    EXPECT_EQ(FramesUntil([&] { return timer.steps >= 2; }), 10);
    // 2 from the inner routine's two waits, then 10, 1 from Instant and 100.
    EXPECT_EQ(timer.steps, 113);
    EXPECT_FALSE(handle.IsRunning());

    timer.steps = 0;
    auto stopped = timer.StartRoutine(timer.Outer());
    stopped.Stop();  // frees the inner routine with the outer one
    // 40 frames is twice what the inner routine needs, so one left running would show in the
    // counter.
    EXPECT_EQ(FramesUntil([&] { return timer.steps > 0; }, 40), -1);
}

TEST_F(Fixture, DeactivationAndStopEndRoutinesForGood) {
    auto handle = timer.StartRoutine(timer.TwoSecondsThenDone());
    EXPECT_TRUE(handle.IsRunning());
    timer.gameObject().SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    timer.gameObject().SetActive(true);
    // Activating the object again must not revive the routine that deactivation ended.
    EXPECT_EQ(FramesUntil([&] { return timer.steps > 0; }, 50), -1);

    auto second = timer.StartRoutine(timer.TwoSecondsThenDone());
    second.Stop();
    EXPECT_EQ(FramesUntil([&] { return timer.steps > 0; }, 50), -1);
}

TEST_F(Fixture, RoutineEndsWithItsComponent) {
    auto handle = timer.StartRoutine(timer.TwoSecondsThenDone());
    engine.Destroy(timer.gameObject());
    engine.Tick(0.1f);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(Fixture, AFinishedRoutineReadsAsNotRunning) {
    auto handle = timer.StartRoutine(timer.TwoSecondsThenDone());
    EXPECT_EQ(FramesUntil([&] { return !handle.IsRunning(); }), 20);
    EXPECT_EQ(timer.steps, 2);
}

TEST_F(Fixture, LongFramesAreCappedAndPhysicsStepsAtTheFixedRate) {
    struct Stepper : Component {
        int steps = 0;
        void OnPhysicsStep() override { ++steps; }
    };
    auto& s = engine.CreateObject("s").AddComponent<Stepper>();
    engine.Tick(0.0f);  // OnStart
    engine.Tick(0.1f);
    // Five steps for 0.1 s of game time means 0.02 s per step.
    EXPECT_EQ(s.steps, 5);
    engine.Tick(10.0f);  // a stall counts as the longest frame allowed
    EXPECT_EQ(s.steps, 10);
    engine::Time::SetTimeScale(0.0f);
    engine.Tick(0.1f);
    EXPECT_EQ(s.steps, 10);
}

}  // namespace
