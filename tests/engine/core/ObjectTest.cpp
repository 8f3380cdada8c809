/*
 * Checks the lifetime of objects and components, the links between transforms, searches by type,
 * and scene loading. Destroy only marks its target: it drops out of searches at once, but weak Ref
 * handles read it as present until the tick that removes it. Scene loads replace the objects of
 * the scene before, apart from those kept with DontDestroyOnLoad. Tests therefore tick the engine
 * between a request and the check of its lasting effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;

// Has no behaviour; it is there to be found by type and watched through handles.
struct Marker : Component {};

// Hears into a place that outlives it, so that a call after its end would show.
struct Listener : Component {
    // Static, so it can still be read after the component is destroyed.
    static inline std::string heard;
    void Hear(const std::string& word) { heard += word; }
};

// Keeps one live instance across scenes; a later copy removes itself.
struct Keeper : Component {
    // Static and therefore shared between scenes and engines; a test that uses it has to reset it
    // at its end.
    static inline Ref<Keeper> instance;
    void OnCreate() override {
        if (instance && instance.get() != this) {
            engine().Destroy(gameObject());
            // Returns before the lines below, so a duplicate neither takes over the instance nor
            // is kept across loads.
            return;
        }
        instance = this;
        engine().DontDestroyOnLoad(gameObject());
    }
};

TEST(ObjectTest, WeakHandlesReadAsNoneOnlyAfterTheEndOfFrameDestroy) {
    Engine engine;
    GameObject& go = engine.CreateObject("victim");
    Ref<GameObject> object = go;
    Ref<Marker> marker = go.AddComponent<Marker>();
    engine.Destroy(go);
    EXPECT_TRUE(object);  // still there for the rest of the frame
    EXPECT_TRUE(object->IsDestroying());
    // Searches by name pass over an object that is being destroyed, even while handles still reach
    // it.
    EXPECT_EQ(engine.Find("victim"), nullptr);
    engine.Tick(0.016f);
    EXPECT_FALSE(object);
    // The component goes with its object, though only the object was destroyed.
    EXPECT_FALSE(marker);
}

TEST(ObjectTest, ACallbackWhileAliveStopsOnceItsComponentIsGone) {
    Engine engine;
    GameObject& go = engine.CreateObject("listener");
    Listener& listener = go.AddComponent<Listener>();
    Ref<Listener> alive = listener;
    // Wraps the member call with a check that the component still exists; once it is gone, calling
    // the wrapper does nothing.
    auto hear = engine::WhileAlive(listener, &Listener::Hear);
    Listener::heard.clear();
    hear("one");
    engine.Destroy(go);
    hear(" two");  // still there until the end of the frame
    engine.Tick(0.016f);
    // Makes sure the component really is gone, or the call below would prove nothing.
    ASSERT_FALSE(alive);
    hear(" after");
    EXPECT_EQ(Listener::heard, "one two");
}

TEST(ObjectTest, DestroyingAComponentLeavesItsObject) {
    Engine engine;
    GameObject& go = engine.CreateObject("keep");
    Ref<Marker> marker = go.AddComponent<Marker>();
    // Given a component instead of an object, Destroy removes that component alone.
    engine.Destroy(*marker);
    engine.Tick(0.016f);
    EXPECT_FALSE(marker);
    EXPECT_EQ(go.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(engine.Find("keep"), &go);
}

TEST(ObjectTest, ReparentingKeepsTheWorldPlacementWhenAsked) {
    Engine engine;
    GameObject& parent = engine.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0});
    parent.transform().SetLocalScale({-2, 2});  // mirrored, as a fighter facing right
    GameObject& child = engine.CreateObject("child");
    child.transform().SetPosition({12, 4});

    // Keeps the world position by default and works out a new local one: x is (12 - 10) / -2 = -1
    // and y is (4 - 0) / 2 = 2.
    child.transform().SetParent(&parent.transform());
    EXPECT_NEAR(child.transform().position().x, 12, 1e-4);
    EXPECT_NEAR(child.transform().position().y, 4, 1e-4);
    EXPECT_NEAR(child.transform().localPosition().x, -1, 1e-4);
    EXPECT_NEAR(child.transform().localPosition().y, 2, 1e-4);

    GameObject& other = engine.CreateObject("other");
    // With false the local values are kept as they are, so local x 1 lands at 10 + 1 * -2 = 8 in
    // the world.
    other.transform().SetParent(&parent.transform(), false);
    other.transform().SetLocalPosition({1, 0});
    EXPECT_NEAR(other.transform().position().x, 8, 1e-4);
    EXPECT_EQ(parent.transform().GetChild(1), &other.transform());
    EXPECT_EQ(parent.transform().Find("child"), &child.transform());
    // An index past the last child gives null.
    EXPECT_EQ(parent.transform().GetChild(5), nullptr);
}

TEST(ObjectTest, FindObjectsOfTypeSeesOnlyActiveComponents) {
    Engine engine;
    engine.CreateObject("a").AddComponent<Marker>();
    GameObject& b = engine.CreateObject("b");
    b.AddComponent<Marker>();
    b.SetActive(false);
    EXPECT_EQ(engine.FindObjectsOfType<Marker>().size(), 1u);
}

struct Other : Component {};

// Searches keep which components are of a type between changes of the scene's shape; each
// change must show in the very next search, and nothing destroyed may linger in one.
TEST(ObjectTest, FindObjectsOfTypeFollowsEveryChangeAtOnce) {
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    Marker& first = a.AddComponent<Marker>();
    GameObject& b = engine.CreateObject("b");
    Marker& second = b.AddComponent<Marker>();
    GameObject& child = engine.CreateObject("child", &b.transform());
    child.AddComponent<Marker>();
    // Searches anew at each call, so a change made just before it must already show.
    auto markers = [&] { return engine.FindObjectsOfType<Marker>().size(); };
    ASSERT_EQ(markers(), 3u);
    EXPECT_EQ(engine.FindObjectsOfType<Other>().size(), 0u);

    b.AddComponent<Other>();  // another type's search is kept apart
    // The earlier search for this type found none; that empty answer must not be kept once a
    // component is added.
    EXPECT_EQ(engine.FindObjectsOfType<Other>().size(), 1u);
    EXPECT_EQ(markers(), 3u);
    b.SetActive(false);
    // Switching b off hides its own marker and its child's, leaving only the one on a.
    EXPECT_EQ(markers(), 1u);
    b.SetActive(true);
    first.SetEnabled(false);
    EXPECT_EQ(markers(), 2u);
    first.SetEnabled(true);
    engine.CreateObject("late").AddComponent<Marker>();
    // Three markers are back on, and "late" is the fourth.
    EXPECT_EQ(markers(), 4u);
    engine.Destroy(second);
    EXPECT_EQ(markers(), 3u) << "going at the end of the frame is gone from searches at once";
    engine.Tick(0.016f);
    EXPECT_EQ(markers(), 3u);
    engine.Destroy(b);  // with its child
    engine.Tick(0.016f);
    const std::vector<Marker*> left = engine.FindObjectsOfType<Marker>();
    ASSERT_EQ(left.size(), 2u);
    // The markers of a and "late" remain, with the older one first.
    EXPECT_EQ(left.front(), &first);
}

// The second load builds another keeper and another arena. The old keeper survives and its copy
// removes itself, while the old arena is dropped and the new one takes its place.
TEST(SceneTest, ReloadKeepsSurvivorsAndDropsDuplicates) {
    Engine engine;
    int builds = 0;
    engine.scenes().Register("Game", [&](Engine& e) {
        ++builds;
        e.CreateObject("keeper").AddComponent<Keeper>();
        e.CreateObject("arena");
    });
    ASSERT_TRUE(engine.scenes().LoadScene("Game"));
    engine.Tick(0.016f);
    Ref<Keeper> first = Keeper::instance;
    // A handle to the first arena, to tell it from the new one of the same name.
    Ref<GameObject> arena = engine.Find("arena");
    ASSERT_TRUE(first);

    engine.scenes().LoadScene("Game");
    engine.Tick(0.016f);  // the new scene is built; its duplicate keeper destroys itself
    engine.Tick(0.016f);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(arena);
    EXPECT_TRUE(engine.Find("arena"));
    EXPECT_EQ(Keeper::instance.get(), first.get());
    EXPECT_EQ(engine.FindObjectsOfType<Keeper>().size(), 1u);
    // The handle is static and would otherwise outlast this engine.
    Keeper::instance.reset();
}

TEST(SceneTest, BackgroundLoadReportsWhenDone) {
    Engine engine;
    engine.scenes().Register("Menu", [](Engine& e) { e.CreateObject("menu"); });
    struct Loader : Component {
        std::shared_ptr<engine::AsyncOperation> op;
        void OnFrame() override {
            // Asks once: later frames find op already set.
            if (!op) op = engine().scenes().LoadSceneAsync("Menu");
        }
    };
    auto& loader = engine.CreateObject("splash").AddComponent<Loader>();
    engine.Tick(0.016f);  // asks for the load in its first frame tick
    // Copied out now, because the load replaces the scene that holds the loader.
    auto op = loader.op;
    ASSERT_TRUE(op);
    bool reported = false;
    op->OnCompleted([&] { reported = true; });
    // Asking only queues the load; the old scene stays until the next tick carries it out.
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(engine.Find("splash"));
    engine.Tick(0.016f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(reported);
    EXPECT_EQ(engine.scenes().activeScene(), "Menu");
}

TEST(SceneTest, UnknownSceneIsALoggedErrorNotACrash) {
    Engine engine;
    std::string logged;
    int token = engine::Log::Subscribe(
        [&](const std::string& text, const std::string&, engine::LogType) { logged = text; });
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    // An unknown name gives no operation, so a caller has to check for null before adding a
    // callback.
    EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
    // The subscriber refers to the local logged and must not outlive it.
    engine::Log::Unsubscribe(token);
    EXPECT_NE(logged.find("Nowhere"), std::string::npos);
    // A failed request must leave nothing behind that breaks the next frame.
    engine.Tick(0.016f);
}

}  // namespace
