/*
 * Checks that reusing the coverage of shapes never alters what is drawn. The fixture ticks an
 * engine holding one Badge, then draws the same Badge with a new CanvasPainter and compares the
 * two images pixel by pixel, before and after changing one property at a time. A separate test
 * calls ShapeMemory directly, with Find followed by EndFrame for each frame, and counts how often
 * a shape has to be made.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/ShapeMemory.h"

namespace engine {
namespace {

// A screen badge of every shape whose coverage the renderer keeps: a filled polygon, an open
// or closed stroke and a ring, all inside a clip.
class Badge : public Renderable {
public:
    // Fractional, so edges cut through pixels and partial coverage counts in the comparison.
    Vec2 offset{300.25f, 200.5f};
    float strokeWidth = 6.0f;
    bool closed = false;
    float ringRadius = 40.0f;
    Rect clip{250, 150, 300, 300};

    Badge() { space = Space::Screen; }
    void Draw(Painter& painter) override {
        painter.PushClip(clip);
        const Vec2 o = offset;
        const std::array<Vec2, 5> star{Vec2{o.x, o.y},
                                       {o.x + 90, o.y + 10},
                                       {o.x + 20, o.y + 70},
                                       {o.x + 45, o.y - 30},
                                       {o.x + 70, o.y + 70}};
        // The colours are see-through, so a shape laid twice would give other pixels than one laid
        // once.
        painter.FillPolygon(star, {0.9f, 0.3f, 0.2f, 0.6f});
        painter.StrokePolyline(star, strokeWidth, {0.2f, 0.8f, 1.0f, 0.7f}, closed);
        painter.StrokeEllipse({o.x + 40, o.y + 20}, ringRadius, ringRadius * 0.8f, 5.0f,
                              {1, 1, 1, 0.5f});
        painter.PopClip();
    }
};

class ShapeMemoryTest : public ::testing::Test {
protected:
    ShapeMemoryTest() {
        auto backend = std::make_unique<OffscreenBackend>();
        offscreen = backend.get();
        engine.AddSystem<RenderSystem>(engine, std::move(backend));
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().backgroundColor = Color::Black();
        badge = &engine.CreateObject("badge").AddComponent<Badge>();
    }
    // The badge drawn by a painter that keeps nothing.
    Image Fresh() {
        const Image& shown = offscreen->image();
        Image image(shown.width(), shown.height());
        CanvasPainter painter(image, static_cast<float>(shown.width()) / kReferenceWidth);
        painter.Clear(Color::Black());
        painter.SetSpace(Space::Screen);
        badge->Draw(painter);
        return image;
    }
    bool ShowsWhatAFreshPainterDraws() { return offscreen->image().pixels() == Fresh().pixels(); }

    Engine engine;
    OffscreenBackend* offscreen = nullptr;
    Badge* badge = nullptr;
};

TEST_F(ShapeMemoryTest, KeptShapesDrawTheSamePixelsAndAnyChangeShowsAtOnce) {
    // The changes add up, as one badge goes through all the cases. By the last, the star's right
    // point is at 300.5 + 90 = 390.5, and the narrowed clip cuts it off at 250 + 120 = 370.
    const struct {
        const char* change;
        std::function<void(Badge&)> apply;
    } cases[] = {
        {"moved a quarter pixel", [](Badge& b) { b.offset.x += 0.25f; }},
        {"moved a whole pixel", [](Badge& b) { b.offset.y += 1.0f; }},
        {"stroke made wider", [](Badge& b) { b.strokeWidth = 6.5f; }},
        {"stroke closed", [](Badge& b) { b.closed = true; }},
        {"ring grown", [](Badge& b) { b.ringRadius = 41.0f; }},
        {"clip narrowed", [](Badge& b) { b.clip.w = 120; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Three frames let an unchanged shape be kept and then drawn from memory before the
        // comparison.
        for (int frame = 0; frame < 3; ++frame) engine.Tick(1.0f / 60);
        EXPECT_TRUE(ShowsWhatAFreshPainterDraws()) << "a kept shape drew other pixels";
        c.apply(*badge);
        engine.Tick(1.0f / 60);
        EXPECT_TRUE(ShowsWhatAFreshPainterDraws()) << "the change did not show";
    }
}

TEST(ShapeMemory, KeepsAShapeFromItsSecondFrameRunningAndNeverOneThatChangesEveryFrame) {
    ShapeMemory memory;
    Coverage scratch;
    int made = 0;
    // Gives the address of the coverage found, so a caller can tell a kept shape from one made in
    // scratch. The points alone form the key, so the same x asks for the same shape.
    auto find = [&](float x) {
        ShapeMemory::Key key;
        const std::array<Vec2, 3> points{Vec2{x, 10}, {x + 40, 12}, {x + 20, 50}};
        key.AddPoints(points);
        return &memory.Find(key, scratch, [&](Coverage& c) {
            ++made;
            c.FillPolygon(points, {0, 0, 200, 200});
        });
    };

    // A figure that moves every frame.
    for (int frame = 0; frame < 5; ++frame) {
        // A new x each frame means a key that does not come back, so nothing is worth keeping.
        find(10.0f + static_cast<float>(frame));
        memory.EndFrame();
        EXPECT_EQ(memory.shapes(), 0u) << "frame " << frame;
    }
    EXPECT_EQ(made, 5);

    // A panel that holds still: made on its first two frames, kept from the second.
    made = 0;
    for (int frame = 0; frame < 4; ++frame) {
        const Coverage* coverage = find(100.0f);
        // Frames 0 and 1 are handed the scratch coverage; frames 2 and 3 get the kept one without
        // calling the maker.
        EXPECT_EQ(coverage == &scratch, frame < 2) << "frame " << frame;
        memory.EndFrame();
    }
    EXPECT_EQ(made, 2);
    EXPECT_EQ(memory.shapes(), 1u);
}

}  // namespace
}  // namespace engine
