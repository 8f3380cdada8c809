#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/BuildAhead.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LookPainter.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/Viewport.h"

namespace engine {
namespace {

// A still backdrop and a figure that moves every frame, so that a frame drawn again later is
// not the first one, and later frames draw only around the figure.
class Shape : public Renderable {
public:
    Vec2 step{};
    Color color;
    void OnFrame() override { transform().SetPosition(transform().position() + step); }
    void Draw(Painter& painter) override {
        const Vec2 p = transform().position();
        painter.FillRect({p.x - 1, p.y - 1, 2, 2}, color);
        painter.FillCircle({p.x, p.y + 2}, 0.7f, {0, 0.6f, 1, 1});
    }
    bool DescribeStillLook(LookPainter& look) override {
        Draw(look);
        return true;
    }
};

void BuildScene(Engine& engine) {
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().backgroundColor = {0.1f, 0.1f, 0.2f, 1};
    engine.CreateObject("backdrop").AddComponent<Shape>().color = {0.2f, 0.5f, 0.2f, 1};
    Shape& walker = engine.CreateObject("walker").AddComponent<Shape>();
    walker.step = {0.25f, 0};
    walker.color = {1, 0.5f, 0, 1};
}

// The scene's frames drawn straight into an image of this size.
Image FramesAt(int width, int height, int frames) {
    Engine engine;
    auto backend = std::make_unique<OffscreenBackend>(width, height);
    OffscreenBackend& offscreen = *backend;
    engine.AddSystem<RenderSystem>(engine, std::move(backend));
    BuildScene(engine);
    for (int i = 0; i < frames; ++i) engine.Tick(0);
    return offscreen.image();
}

// The scene is built and its first frame drawn on a thread of its own into a FrameAhead while
// this one "opens the window" (an offscreen image of the real size), which is then given it.
TEST(FrameAhead, TheFirstFrameShownIsTheScenesFirstWhateverSizeTheTargetCameOut) {
    struct Case {
        const char* what;
        std::optional<Viewport> expected;
        int width, height;
        long framesDrawn;  // by the hand-over's end
    };
    for (const Case& c : {Case{"as expected", Viewport::Letterbox(640, 360), 640, 360, 1},
                          Case{"another size", Viewport::Letterbox(640, 360), 960, 540, 2},
                          Case{"no size known", std::nullopt, 640, 360, 1}}) {
        SCOPED_TRACE(c.what);
        Engine engine;
        RenderSystem* render = nullptr;
        BuildAhead built([&] {
            auto ahead = c.expected
                             ? std::make_unique<FrameAhead>(c.expected->width, c.expected->height)
                             : std::make_unique<FrameAhead>();
            render = &engine.AddSystem<RenderSystem>(engine, std::move(ahead));
            BuildScene(engine);
            engine.Tick(0);
            return true;
        });
        auto window = std::make_unique<OffscreenBackend>(c.width, c.height);
        OffscreenBackend& shown = *window;
        ASSERT_TRUE(built.Join());
        render->HandOver(std::move(window));
        EXPECT_EQ(render->framesDrawn(), c.framesDrawn);
        EXPECT_EQ(shown.image().pixels(), FramesAt(c.width, c.height, 1).pixels());

        // The target holds the frame handed over, so the frames after draw only where the
        // walker went, and show what frames drawn there from the start show.
        for (int i = 0; i < 3; ++i) engine.Tick(0);
        EXPECT_GT(render->framesDrawnInPart(), 0);
        EXPECT_EQ(shown.image().pixels(), FramesAt(c.width, c.height, 4).pixels());
    }
}

}  // namespace
}  // namespace engine
