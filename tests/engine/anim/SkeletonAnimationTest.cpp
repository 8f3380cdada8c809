/*
 * Plays the "rigs/tester" fixture on figures inside a real engine and checks what comes out:
 * raised events, entry times, bone positions and the drawables. Time moves only through Ticks, in
 * fixed steps of 0.1 s, so expected values can be worked out by hand from the rig's durations and
 * speeds. MakeFigure builds the figure, SetAnimation hands back a shared entry, and Record or a
 * handler of the test's own listens to that entry. A timeScale of 10 packs a whole second into one
 * frame, which is how several events and loop ends are made to fall within a single update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AnimationEvent;
using engine::SkeletonAnimation;
using engine::TrackEntry;
using engine::Vec2;

constexpr float kFrame = 0.1f;

class SkeletonAnimationTest : public ::testing::Test {
protected:
    // The engine member already exists when this runs, but no figure does, so the root is in place
    // before a rig is asked for. Clearing the cache keeps a rig loaded by an earlier test from
    // being reused here.
    void SetUp() override {
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/tests/engine/anim/fixtures");
        engine::RigData::ClearCache();
    }

    SkeletonAnimation& MakeFigure(engine::Transform* parent = nullptr,
                                  std::string rig = "rigs/tester") {
        // The scope stays open until the function returns, so rigName is set before it closes. The
        // returned reference is to a component owned by the engine, which lives as long as the
        // fixture.
        engine::Engine::BuildScope scope(engine);
        auto& figure = engine.CreateObject("figure", parent).AddComponent<SkeletonAnimation>();
        figure.rigName = std::move(rig);
        return figure;
    }

    // Records what an entry raises as "event name" and "complete".
    void Record(TrackEntry& entry) {
        // The handlers write to the fixture's one list, so entries of several figures recorded in
        // the same test would be mixed in it, in the order they are raised.
        entry.OnEvent([this](TrackEntry&, const AnimationEvent& e) { raised.push_back(e.name); })
            .OnComplete([this](TrackEntry&) { raised.push_back("complete"); });
    }

    void Ticks(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }

    engine::Engine engine;
    std::vector<std::string> raised;
};

// Takes the optional itself, so a bone that is not found fails the test instead of being
// dereferenced. The assertion leaves only this helper; the calling test goes on.
void ExpectNear(std::optional<Vec2> actual, Vec2 expected) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->x, expected.x, 1e-4f);
    EXPECT_NEAR(actual->y, expected.y, 1e-4f);
}

TEST_F(SkeletonAnimationTest, LoopingEntryCompletesEveryLoopAndAOneShotOnceThenHolds) {
    auto& looping = MakeFigure();
    Record(*looping.SetAnimation(0, "attack", true));  // 0.5 s
    // Ten frames make 1 s, which is two rounds of 0.5 s.
    Ticks(10);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "complete"), 2);
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "shoot"), 2);

    auto& once = MakeFigure();
    auto entry = once.SetAnimation(0, "die", false);  // 0.3 s, arm to -90
    int completions = 0;
    entry->OnComplete([&](TrackEntry&) { ++completions; });
    Ticks(10);
    EXPECT_EQ(completions, 1);
    // Track time runs on past the end to 1 s, while animation time stays at the clip's 0.3 s. That
    // is what holds the last pose without completing again.
    EXPECT_NEAR(entry->trackTime(), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(entry->animationTime(), 0.3f);
    // The arm turns about (0.5, 1) and its tip is 1 unit away, so at -90 degrees the tip hangs
    // straight down at (0.5, 0).
    ExpectNear(once.BoneWorldPosition("hp_tip"), {0.5f, 0.0f});  // last pose held
}

TEST_F(SkeletonAnimationTest, RunsOnGameTimeTimesItsOwnScale) {
    auto& figure = MakeFigure();
    figure.timeScale = 2.0f;
    auto entry = figure.SetAnimation(0, "idle", true);
    Ticks(1);
    EXPECT_NEAR(entry->trackTime(), 0.2f, 1e-5f);
    // The game's scale is global, unlike the figure's own, so it is put back before the check;
    // otherwise a later test would start with time stopped.
    engine::Time::SetTimeScale(0.0f);
    Ticks(3);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(entry->trackTime(), 0.2f, 1e-5f);
}

TEST_F(SkeletonAnimationTest, OneLongFrameRaisesEveryCrossedEventAndLoopEndInTimeOrder) {
    auto& figure = MakeFigure();
    figure.timeScale = 10.0f;  // one 0.1 s frame plays 1 s: two loops of "attack"
    Record(*figure.SetAnimation(0, "attack", true));
    Ticks(1);
    EXPECT_EQ(raised,
              (std::vector<std::string>{"shoot", "late", "complete", "shoot", "late", "complete"}));
}

TEST_F(SkeletonAnimationTest, EntryReplacedFromItsEventHandlerRaisesNothingMore) {
    auto& figure = MakeFigure();
    figure.timeScale = 10.0f;
    auto first = figure.SetAnimation(0, "attack", true);
    // The handler added below joins this one rather than replacing it: "shoot" still reaches the
    // list after the second OnEvent call.
    Record(*first);
    std::shared_ptr<TrackEntry> second;
    first->OnEvent([&](TrackEntry&, const AnimationEvent&) {
        // The guard makes the swap happen once. Keeping the new entry in a shared pointer lets the
        // test compare it with the current one afterwards.
        if (!second) second = figure.SetAnimation(0, "idle", true);
    });
    Ticks(1);
    // Without the swap this frame would have raised six items, as 1 s covers two loops. The rest
    // of the frame is dropped, including "late" and "complete" of the loop already under way.
    EXPECT_EQ(raised, std::vector<std::string>{"shoot"});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(figure.GetCurrent(0), second);
    EXPECT_FALSE(first->isCurrent());
    EXPECT_FLOAT_EQ(second->trackTime(), 0.0f);  // starts moving on the next frame
    Ticks(1);
    EXPECT_EQ(raised, std::vector<std::string>{"shoot"});
    EXPECT_NEAR(second->trackTime(), 1.0f, 1e-4f);
}

TEST_F(SkeletonAnimationTest, EntryReplacedFromItsCompletionHandlerStopsItsLoops) {
    auto& figure = MakeFigure();
    figure.timeScale = 10.0f;
    int firstCompletions = 0, nextCompletions = 0;
    figure.SetAnimation(0, "attack", true)->OnComplete([&](TrackEntry& done) {
        ++firstCompletions;
        EXPECT_EQ(done.animationName(), "attack");
        // The replacement plays the same animation, so the two counters are what tell its
        // completions from those of the first entry. It does not use up the rest of the current
        // frame: it completes nothing until the next tick, which then plays both of its loops.
        figure.SetAnimation(0, "attack", true)->OnComplete([&](TrackEntry&) { ++nextCompletions; });
    });
    Ticks(1);  // would have been two loops
    EXPECT_EQ(firstCompletions, 1);
    EXPECT_EQ(nextCompletions, 0);
    Ticks(1);
    EXPECT_EQ(nextCompletions, 2);
}

TEST_F(SkeletonAnimationTest, EventHandlerReadsBonesInThisFramesPose) {
    auto& figure = MakeFigure();
    std::optional<Vec2> muzzle;
    figure.SetAnimation(0, "attack", false)->OnEvent([&](TrackEntry&, const AnimationEvent& e) {
        if (e.name == "shoot") muzzle = figure.BoneWorldPosition("hp_tip");
    });
    Ticks(1);
    // Drawing here makes the figure work out its pose at 0.1 s. If the handler were then given
    // that older pose, the tip would be at x 1.7 instead of 1.9.
    figure.Drawables();  // drawn in between, as every frame
    Ticks(1);            // "shoot" at 0.1 s is crossed by the second frame, which ends at 0.2 s
    // The pose is that of the frame's end, not of the event's own time: 0.2 s at 2 units a second
    // moves the tip by 0.4 from its setup x of 1.5.
    ExpectNear(muzzle, {0.4f + 1.5f, 1.0f});  // the hip slides 2 units a second
}

TEST_F(SkeletonAnimationTest, UnknownNamesLogOnceAndChangeNothing) {
    LogCapture log;
    auto& figure = MakeFigure();
    auto idle = figure.SetAnimation(0, "idle", true);
    ASSERT_TRUE(figure.SetSkin("Red"));

    EXPECT_EQ(figure.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(figure.SetAnimation(0, "fly", true), nullptr);  // asked again every frame
    EXPECT_EQ(figure.SetAnimation(-1, "idle", true), nullptr);
    EXPECT_FALSE(figure.SetSkin("Green"));
    EXPECT_EQ(figure.GetCurrent(0), idle);
    EXPECT_EQ(figure.skinName(), "Red");
    EXPECT_FALSE(figure.HasAnimation("fly"));
    EXPECT_TRUE(figure.HasAnimation("idle"));
    EXPECT_FALSE(figure.HasSkin("Green"));
    EXPECT_EQ(figure.BoneWorldPosition("no_such_bone"), std::nullopt);
    // Counted before the missing rig is used below, so whatever that logs plays no part. There are
    // more refused calls above than errors, since a name asked for every frame must not flood the
    // log.
    EXPECT_EQ(log.errors.size(), 3u);

    // A rig that cannot be loaded leaves a component that can still be called: it refuses
    // animations, draws nothing and gets through a tick.
    auto& broken = MakeFigure(nullptr, "rigs/missing");
    EXPECT_FALSE(broken.valid());
    EXPECT_EQ(broken.SetAnimation(0, "idle", true), nullptr);
    EXPECT_TRUE(broken.Drawables().empty());
    Ticks(1);
}

TEST_F(SkeletonAnimationTest, BonePositionsGoThroughTheTransformAndAFlippedParent) {
    auto& holder = engine.CreateObject("fighter");
    holder.transform().SetLocalPosition({3.0f, 0.0f});
    auto& figure = MakeFigure(&holder.transform());
    ExpectNear(figure.BoneWorldPosition("hp_tip"), {4.5f, 1.0f});  // setup pose

    holder.transform().SetLocalScale({-1.0f, 1.0f});  // facing the other way
    // Mirroring happens about the holder's own position, so the tip's offset of 1.5 is now taken
    // from 3 instead of added to it.
    ExpectNear(figure.BoneWorldPosition("hp_tip"), {1.5f, 1.0f});

    figure.SetAnimation(0, "idle", true);  // the arm turns 45 degrees by 0.5 s
    Ticks(5);
    const float r = 0.70710678f;
    // At 45 degrees the unit-long arm reaches r both across and up from its pivot at (0.5, 1). The
    // flip then negates only the x part, giving about (1.793, 1.707).
    ExpectNear(figure.BoneWorldPosition("hp_tip"), {3.0f - (0.5f + r), 1.0f + r});
    // A rotation keeps the determinant positive, so a negative one shows that the mirroring
    // reaches the bone's full transform and not just its position.
    EXPECT_LT(figure.BoneWorldTransform("hp_tip")->Determinant(), 0.0f);
}

TEST_F(SkeletonAnimationTest, DrawablesFollowSlotOrderSkinAndSlotTimelines) {
    auto& figure = MakeFigure();
    // Turns the drawables into slot names, so that both the draw order and the slots left out can
    // be compared at once.
    auto slots = [&] {
        std::vector<std::string> names;
        for (const auto& d : figure.Drawables()) {
            names.push_back(figure.skeleton().rig()->slots[d.slot].name);
        }
        return names;
    };
    EXPECT_EQ(slots(), (std::vector<std::string>{"body", "arm"}));  // the hand starts empty

    figure.SetAnimation(0, "attack", false);
    Ticks(3);  // 0.3 s: sword shown at 0.2, slot fading to clear over 0.5 s
    // Stops the test if the hand is missing, because index 2 is read below.
    ASSERT_EQ(slots(), (std::vector<std::string>{"body", "arm", "hand"}));
    auto drawables = figure.Drawables();
    // 0.3 s of a 0.5 s fade leaves 1 - 0.6 = 0.4. Tinting with opaque white must not change that.
    EXPECT_NEAR(drawables[2].color.a, 0.4f, 1e-4f);
    EXPECT_NEAR(drawables[2].Tint(engine::Color::White()).a, 0.4f, 1e-4f);
    EXPECT_EQ(drawables[2].attachment->shapes[0].type, engine::ShapeType::Polygon);
    EXPECT_NEAR(drawables[0].transform.tx, 0.6f, 1e-4f);  // hip slides 1 unit over 0.5 s

    // No tick follows: the new skin's attachments show in the very next call, at the same point of
    // the animation.
    figure.SetSkin("Red");
    drawables = figure.Drawables();
    EXPECT_EQ(drawables[2].attachment->shapes[0].type, engine::ShapeType::Circle);
    EXPECT_EQ(drawables[0].attachment->shapes[0].fill, *engine::Color::FromHex("#ff0000"));

    Ticks(2);  // past the null key at 0.4
    EXPECT_EQ(slots(), (std::vector<std::string>{"body", "arm"}));
}

TEST_F(SkeletonAnimationTest, InitializingAgainKeepsWhatPlaysUntilTheRigChanges) {
    auto& figure = MakeFigure();
    figure.initialSkin = "Red";
    auto entry = figure.SetAnimation(0, "idle", true);
    // With the rig name unchanged, initializing again must not restart the animation; the entry
    // has to be the same object.
    EXPECT_TRUE(figure.Initialize());
    EXPECT_EQ(figure.GetCurrent(0), entry);

    figure.rigName = "rigs/missing";
    {
        // Captures the log for the failing load only; the block ends the capture before the good
        // rig is loaded again.
        LogCapture quiet;
        EXPECT_FALSE(figure.Initialize());
    }
    EXPECT_EQ(figure.GetCurrent(0), nullptr);
    // The test's own shared pointer keeps the entry alive after the figure has let go of it, so it
    // can still be asked.
    EXPECT_FALSE(entry->isCurrent());
    figure.rigName = "rigs/tester";
    EXPECT_TRUE(figure.Initialize());
    EXPECT_EQ(figure.skinName(), "Red");
}

}  // namespace
