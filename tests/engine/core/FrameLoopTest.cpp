/*
 * Runs small scenes through Engine::Tick and checks which component and system hooks are called,
 * in which order and in which frame. Recorder and PhaseSystem append a line to the shared g_calls
 * list from their hooks, and the tests compare that list with the expected sequence. Creation and
 * enabling come as soon as a component is live, starting waits for a tick, and destruction waits
 * for the end of one. A test usually clears the list after its setup, so that only the calls under
 * test are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

using engine::Component;
using engine::Engine;

// Global, so that hooks can still write to it while their component is being destroyed, and so
// that one list holds the order across objects and systems.
std::vector<std::string> g_calls;

// Writes its id and the hook's name for each hook, as in "a:start", so one list can tell several
// recorders apart.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void OnCreate() override { g_calls.push_back(id_ + ":create"); }
    void OnEnable() override { g_calls.push_back(id_ + ":enable"); }
    void OnStart() override { g_calls.push_back(id_ + ":start"); }
    void OnPhysicsStep() override { g_calls.push_back(id_ + ":physics"); }
    void OnFrame() override { g_calls.push_back(id_ + ":frame"); }
    void OnLateFrame() override { g_calls.push_back(id_ + ":late"); }
    void OnDisable() override { g_calls.push_back(id_ + ":disable"); }
    void OnDestroy() override { g_calls.push_back(id_ + ":destroy"); }

    // Waits before it writes, so starting the routine leaves no line; after that it adds one for
    // each frame it is resumed in. It has no end of its own.
    engine::Routine Waiter() {
        for (;;) {
            co_await engine::NextFrame{};
            g_calls.push_back(id_ + ":routine");
        }
    }

private:
    std::string id_;
};

// Marks where the engine's own phases fall between the component hooks.
class PhaseSystem : public engine::System {
public:
    void OnInput() override { g_calls.push_back("sys:input"); }
    void OnPhysicsStep(float) override { g_calls.push_back("sys:physics"); }
    void OnAfterRoutines(float) override { g_calls.push_back("sys:tweens"); }
    void OnAnimate(float) override { g_calls.push_back("sys:animate"); }
    void OnDraw() override { g_calls.push_back("sys:draw"); }
};

class FrameLoopTest : public ::testing::Test {
protected:
    // The list outlives the engine of the test before, so lines may be left in it.
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

TEST_F(FrameLoopTest, HooksRunInTheDocumentedFrameOrder) {
    engine.AddSystem<PhaseSystem>();
    auto& go = engine.CreateObject("a");
    auto& rec = go.AddComponent<Recorder>("a");
    rec.StartRoutine(rec.Waiter());
    // Adding the component creates and enables it at once. The start is missing because it belongs
    // to the next tick, and the routine is still at its first wait.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:create", "a:enable"}));
    g_calls.clear();

    engine.Tick(0.02f);  // exactly one physics step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"sys:input", "a:start", "a:physics", "sys:physics",
                                                 "a:frame", "a:routine", "sys:tweens", "a:late",
                                                 "sys:animate", "sys:draw"}));
    g_calls.clear();
    engine.Destroy(go);
    // A step of no time is still a whole frame, which is what carries out the pending destroy.
    engine.Tick(0.0f);
    EXPECT_EQ(g_calls.back(), "a:destroy");
    // Disabling comes just before destroying, so a component can rely on OnDisable having run by
    // the time of OnDestroy.
    EXPECT_EQ(g_calls[g_calls.size() - 2], "a:disable");
}

TEST_F(FrameLoopTest, BuildingATemplateDefersCreationUntilTheTreeIsComplete) {
    int seenValue = -1;
    // Reports the value it holds when OnCreate runs: 0 would mean that it ran inside AddComponent,
    // before the builder had set the field, and -1 that it did not run at all.
    struct Tuned : Component {
        int value = 0;
        int* seen = nullptr;
        void OnCreate() override { *seen = value; }
    };
    auto tpl = engine::MakeTemplate("tuned", [&](engine::GameObject& root) {
        auto& t = root.AddComponent<Tuned>();
        t.seen = &seenValue;
        t.value = 7;  // set after AddComponent, as scene data does
    });
    auto& go = engine.Instantiate(*tpl, {3, 4});
    EXPECT_EQ(seenValue, 7);
    EXPECT_EQ(go.transform().position(), (engine::Vec2{3, 4}));
    EXPECT_NE(go.GetInstanceID(), tpl->GetInstanceID());
}

// Objects made directly in a scene build get their OnCreate once the build is over, while an
// instance is finished by the time Instantiate returns. So the fighter comes before the manager,
// although the manager was added first, and code in a build can use an instance straight away.
TEST_F(FrameLoopTest, AnInstanceIsCreatedOnReturnEvenInsideASceneBuild) {
    auto tpl = engine::MakeTemplate(
        "fighter", [](engine::GameObject& root) { root.AddComponent<Recorder>("fighter"); });
    engine.scenes().Register("Lab", [&](Engine& e) {
        e.CreateObject("manager").AddComponent<Recorder>("manager");
        e.Instantiate(*tpl);
        g_calls.push_back("after instantiate");
    });
    engine.scenes().LoadScene("Lab");
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"fighter:create", "fighter:enable", "after instantiate",
                                        "manager:create", "manager:enable"}));
}

TEST_F(FrameLoopTest, DeactivationRunsDisableOnChildrenAndReactivationEnables) {
    auto& parent = engine.CreateObject("p");
    auto& child = engine.CreateObject("c", &parent.transform());
    child.AddComponent<Recorder>("c");
    g_calls.clear();
    // Only the parent's own flag changes; the child reads as inactive through it, and its
    // components get their hooks as if it had been switched off itself.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    // No second create: switching an object off and on repeats only the enable and disable hooks.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c:disable", "c:enable"}));
}

// On an inactive object AddComponent runs no hook. The first activation makes up for it, with
// create still ahead of enable.
TEST_F(FrameLoopTest, ComponentsOfAnInactiveObjectAreCreatedOnFirstActivation) {
    auto& go = engine.CreateObject("sleeper");
    go.SetActive(false);
    go.AddComponent<Recorder>("s");
    EXPECT_TRUE(g_calls.empty());
    go.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s:create", "s:enable"}));
}

// Adds another recorder to its object when it starts.
class Spawner : public Component {
public:
    void OnStart() override {
        g_calls.push_back("spawner:start");
        gameObject().AddComponent<Recorder>("spawned");
    }
};

// The starts recorded since the last look.
std::vector<std::string> TakeStarts() {
    std::vector<std::string> out;
    for (const std::string& call : g_calls) {
        if (call.ends_with(":start")) out.push_back(call);
    }
    // Empties the list, so the next call sees only later frames. Lines other than starts are
    // dropped with it.
    g_calls.clear();
    return out;
}

TEST_F(FrameLoopTest, EachComponentStartsOnceOnTheFirstFrameItIsLive) {
    engine.CreateObject("a").AddComponent<Recorder>("a");
    auto& sleeper = engine.CreateObject("s");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>("s");
    auto& doomed = engine.CreateObject("d");
    doomed.AddComponent<Recorder>("d");
    // Destroyed before its first frame, so it must not start at all.
    engine.Destroy(doomed);
    engine.CreateObject("spawner").AddComponent<Spawner>();
    g_calls.clear();
    engine.Tick(0.016f);
    // "spawned" is added during this round of starts and has to wait for the next frame.
    EXPECT_EQ(TakeStarts(), (std::vector<std::string>{"a:start", "spawner:start"}));
    engine.Tick(0.016f);
    EXPECT_EQ(TakeStarts(), (std::vector<std::string>{"spawned:start"}));
    sleeper.SetActive(true);
    engine.Tick(0.016f);
    EXPECT_EQ(TakeStarts(), (std::vector<std::string>{"s:start"}));
    sleeper.SetActive(false);
    // Switched on for the second time; a component that has started does not start again.
    sleeper.SetActive(true);
    engine.Tick(0.016f);
    EXPECT_TRUE(TakeStarts().empty());
}

// A component that cannot start yet is not looked at every frame; whatever switches it on, it
// starts on the next frame, and one switched on by an earlier component's start starts in the
// same frame, after it, as a walk of every unstarted component would have it.
TEST_F(FrameLoopTest, AComponentThatCouldNotStartStartsOnceWhateverSwitchesItOn) {
    // hold brings the recorder into a state in which it cannot start, and release lifts that state
    // by one particular route. Plain function pointers are enough, as the lambdas capture nothing.
    struct Case {
        const char* name;
        void (*hold)(engine::GameObject& parent, engine::GameObject& object, Recorder& r);
        void (*release)(engine::GameObject& parent, engine::GameObject& object, Recorder& r);
    };
    const Case cases[] = {
        {"switched off, then on",
         [](engine::GameObject&, engine::GameObject&, Recorder& r) { r.SetEnabled(false); },
         [](engine::GameObject&, engine::GameObject&, Recorder& r) { r.SetEnabled(true); }},
        {"its object activated",
         [](engine::GameObject&, engine::GameObject& o, Recorder&) { o.SetActive(false); },
         [](engine::GameObject&, engine::GameObject& o, Recorder&) { o.SetActive(true); }},
        {"its parent activated",
         [](engine::GameObject& p, engine::GameObject& o, Recorder&) {
             o.transform().SetParent(&p.transform());
             // The object's own flag stays on; it is held back by its parent alone.
             p.SetActive(false);
         },
         [](engine::GameObject& p, engine::GameObject&, Recorder&) { p.SetActive(true); }},
        {"moved out from under an inactive parent",
         [](engine::GameObject& p, engine::GameObject& o, Recorder&) {
             o.transform().SetParent(&p.transform());
             p.SetActive(false);
         },
         [](engine::GameObject&, engine::GameObject& o, Recorder&) {
             // Neither SetActive nor SetEnabled is called here. The object becomes live just by
             // leaving the inactive parent, so a change of parent must also bring waiting
             // components back.
             o.transform().SetParent(nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An engine per case keeps recorders of earlier cases out of the starts.
        Engine scene;
        auto& parent = scene.CreateObject("parent");
        auto& object = scene.CreateObject("w");
        auto& waiting = object.AddComponent<Recorder>("w");
        c.hold(parent, object, waiting);
        g_calls.clear();
        // Several frames, so that the component has been passed over before it is released.
        for (int frame = 0; frame < 3; ++frame) scene.Tick(0.016f);
        EXPECT_TRUE(TakeStarts().empty());
        c.release(parent, object, waiting);
        scene.Tick(0.016f);
        EXPECT_EQ(TakeStarts(), (std::vector<std::string>{"w:start"}));
        // One more frame shows that the start is not repeated.
        scene.Tick(0.016f);
        EXPECT_TRUE(TakeStarts().empty());
    }
}

// Destroyed components and objects leave the frame's walks with the frame they go in; the rest
// walk on in their order, a component started later among them.
TEST_F(FrameLoopTest, WhatIsDestroyedGetsNoMoreHooksAndTheRestWalkOn) {
    engine.CreateObject("a").AddComponent<Recorder>("a");
    auto& gone = engine.CreateObject("gone");
    gone.AddComponent<Recorder>("gone");
    auto& holder = engine.CreateObject("holder");
    auto& dropped = holder.AddComponent<Recorder>("dropped");
    engine.Tick(0.016f);
    engine.Destroy(gone);
    engine.Destroy(dropped);
    // Added while "dropped" is still waiting for its end on the same object, so removing the one
    // must not disturb the other.
    holder.AddComponent<Recorder>("late");
    // The destroyed ones go and "late" starts in this tick. The list is cleared after it, so only
    // the settled frame that follows is checked.
    engine.Tick(0.016f);
    g_calls.clear();
    engine.Tick(0.016f);
    std::vector<std::string> frames;
    for (const std::string& call : g_calls) {
        if (call.ends_with(":frame")) frames.push_back(call);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"a:frame", "late:frame"}));
}

// Activates another object from its own start. sleeper must be set before that start comes, since
// it is used without a check.
class Waker : public Component {
public:
    engine::GameObject* sleeper = nullptr;
    void OnStart() override {
        g_calls.push_back("waker:start");
        sleeper->SetActive(true);
    }
};

// Unlike a component added during a start, which waits a frame, one that already existed and comes
// later in the order starts in the same round.
TEST_F(FrameLoopTest, AComponentSwitchedOnByAnEarlierStartStartsInTheSameFrame) {
    auto& waker = engine.CreateObject("waker").AddComponent<Waker>();
    waker.SetEnabled(false);
    auto& sleeper = engine.CreateObject("s");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>("s");
    for (int frame = 0; frame < 2; ++frame) engine.Tick(0.016f);  // both wait
    g_calls.clear();
    waker.sleeper = &sleeper;
    waker.SetEnabled(true);  // starts next frame and wakes "s", which comes after it
    engine.Tick(0.016f);
    EXPECT_EQ(TakeStarts(), (std::vector<std::string>{"waker:start", "s:start"}));
}

}  // namespace
