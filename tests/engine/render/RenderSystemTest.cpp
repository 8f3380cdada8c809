/*
 * Drives a whole Engine through its RenderSystem and judges the result by reading pixels from an
 * OffscreenBackend's image. The fixture builds the engine, the system and a tagged camera; a test
 * then adds squares, sprites or particles, calls Engine::Tick and samples points whose colour
 * follows from the geometry. A change to an object or the camera reaches the image with the next
 * Tick, so pixels are read after one. The sampled positions rest on a 1280 by 720 image and the
 * fixture camera's scale, except in the final test, which builds its own engine for each output
 * size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Viewport.h"

namespace engine {
namespace {

// A unit square of one colour at its object's position.
class Square : public Renderable {
public:
    Color color = Color::White();
    float size = 1.0f;
    void Draw(Painter& painter) override {
        Vec2 p = transform().position();
        // The position is the square's centre, so the rect starts half a size lower on both axes:
        // size 4 at (0, 0) runs from (-2, -2) to (2, 2).
        painter.FillRect({p.x - size / 2, p.y - size / 2, size, size}, color);
    }
};

// A square that says what its picture depends on, and counts how often it is drawn.
class StillSquare : public Square {
public:
    int draws = 0;
    void Draw(Painter& painter) override {
        ++draws;
        Square::Draw(painter);
    }
    // Everything Draw reads must go into the key: place, colour and size. A field that Draw used
    // but the key lacked could change without the kept picture being redrawn. The world matrix
    // goes in multiplied by ToPixels(), so the key follows where the square lands, not only where
    // it stands in the world.
    bool DescribeStillLook(LookPainter& look) override {
        LookKey& key = look.key();
        key.AddMatrix(look.ToPixels() * transform().WorldMatrix());
        key.AddColor(color);
        key.AddFloat(size);
        return true;
    }
};

class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest() {
        auto backend = std::make_unique<OffscreenBackend>();
        // Taken before the move, since the unique_ptr is empty afterwards; the pointer does not
        // own the backend.
        offscreen = backend.get();
        engine.AddSystem<RenderSystem>(engine, std::move(backend));
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        camera = &cam.AddComponent<Camera>();
        // Half the height of the view in units, so 720 px span 10 units.
        camera->orthographicSize = 5;  // 72 px per unit
        camera->backgroundColor = Color::Black();
    }
    // Squares are created in the order of the calls, which the sorting tests rely on. The returned
    // component lets a test change the square between ticks.
    Square& AddSquare(Vec2 at, Color color, const char* layer, int order = 0) {
        GameObject& go = engine.CreateObject("square");
        go.transform().SetPosition(at);
        auto& sq = go.AddComponent<Square>();
        sq.color = color;
        sq.sortingLayer = layer;
        sq.orderInLayer = order;
        return sq;
    }
    Color CentrePixel() const { return offscreen->image().ColorAt(640, 360); }

    Engine engine;
    OffscreenBackend* offscreen = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderSystemTest, LaterSortingLayerDrawsOverEarlierWhateverTheCreationOrder) {
    AddSquare({0, 0}, {0, 1, 0, 1}, "Characters");
    // Order 100 and the later creation both favour the red square, so green can win only if the
    // layer is compared first.
    AddSquare({0, 0}, {1, 0, 0, 1}, "Default", 100);
    engine.Tick(1.0f / 60);
    EXPECT_GT(CentrePixel().g, 0.99f);
    EXPECT_LT(CentrePixel().r, 0.01f);
}

TEST_F(RenderSystemTest, WithinALayerOrderThenCreationDecides) {
    Square& first = AddSquare({0, 0}, {1, 0, 0, 1}, "Default");
    AddSquare({0, 0}, {0, 0, 1, 1}, "Default");
    engine.Tick(1.0f / 60);
    EXPECT_GT(CentrePixel().b, 0.99f);  // the later one
    // Both squares had order 0 until now, which left the choice to creation; raising the earlier
    // one must outweigh that on the next tick.
    first.orderInLayer = 1;
    engine.Tick(1.0f / 60);
    EXPECT_GT(CentrePixel().r, 0.99f);
}

TEST_F(RenderSystemTest, ScreenSpaceDrawsOverTheWorldAndInactiveObjectsDoNot) {
    AddSquare({0, 0}, {1, 0, 0, 1}, "UI", 1000);
    Square& hud = AddSquare({0, 0}, {0, 0, 1, 1}, "Background");
    hud.space = Space::Screen;
    // The square runs from -360 to 360 on both axes, so (100, 100) lies under it while (640, 360)
    // is 280 px past its right edge.
    hud.size = 720;  // reference pixels, centred on (0, 0): covers the upper-left corner
    engine.Tick(1.0f / 60);
    EXPECT_GT(offscreen->image().ColorAt(100, 100).b, 0.99f);
    EXPECT_GT(offscreen->image().ColorAt(640, 360).r, 0.99f);  // world square, outside the HUD
    hud.gameObject().SetActive(false);
    engine.Tick(1.0f / 60);
    EXPECT_LT(offscreen->image().ColorAt(100, 100).b, 0.01f);
}

TEST_F(RenderSystemTest, CameraPositionAndSizeFrameTheWorld) {
    AddSquare({3, 2}, {1, 0, 0, 1}, "Default");
    camera->transform().SetPosition({3, 2});
    engine.Tick(1.0f / 60);
    EXPECT_GT(CentrePixel().r, 0.99f);
    // 72 px per unit: half a unit out from the centre is the square's edge.
    EXPECT_GT(offscreen->image().ColorAt(640 + 34, 360).r, 0.99f);
    // Half of 72 is 36, which puts the edge at x = 676: 674 is still red and 678 is already
    // background.
    EXPECT_LT(offscreen->image().ColorAt(640 + 38, 360).r, 0.01f);
    Vec2 centre = camera->WorldToScreenPoint({3, 2});
    EXPECT_NEAR(centre.x, 640, 1e-3f);
    EXPECT_NEAR(centre.y, 360, 1e-3f);
    // Screen y grows downwards and world y upwards, so row 0 is 5 units above the camera's y of 2,
    // at 7.
    Vec2 top = camera->ScreenToWorldPoint({640, 0});
    EXPECT_NEAR(top.x, 3, 1e-4f);
    EXPECT_NEAR(top.y, 7, 1e-4f);
}

TEST_F(RenderSystemTest, UnknownSortingLayerDrawsLastAndWarnsOnce) {
    int warnings = 0;
    // Counts only warnings that name this layer, so other log lines cannot disturb the result.
    int token = Log::Subscribe([&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Warning && text.find("Overlay42") != std::string::npos) ++warnings;
    });
    AddSquare({0, 0}, {0, 1, 0, 1}, "Overlay42");
    // Order 100 on a known layer and a later creation still must not lift red over the unknown
    // layer.
    AddSquare({0, 0}, {1, 0, 0, 1}, "UI", 100);
    engine.Tick(1.0f / 60);
    engine.Tick(1.0f / 60);
    // The subscriber refers to the local counter, so it has to go before the test returns.
    Log::Unsubscribe(token);
    EXPECT_GT(CentrePixel().g, 0.99f);
    EXPECT_EQ(warnings, 1);
}

TEST_F(RenderSystemTest, SpriteRendererDrawsTheSpriteAtItsPivotAndFlips) {
    DrawnShape left;  // red left half, blue right half, in pixel space y up
    left.x = 0;
    left.w = 8;
    left.h = 16;
    left.hasFill = true;
    left.fill = {1, 0, 0, 1};
    DrawnShape right = left;
    right.x = 8;
    right.fill = {0, 0, 1, 1};
    // 16 pixels at 16 per unit make one unit, so red covers x from 604 to 640 and blue from 640 to
    // 676. Samples 20 px either side of the centre fall well inside each half.
    auto sprite = Sprite::FromShapes("half", 16, 16, 16, {0.5f, 0.5f}, {left, right});
    GameObject& go = engine.CreateObject("sprite");
    auto& sr = go.AddComponent<SpriteRenderer>();
    sr.sprite = sprite;
    engine.Tick(1.0f / 60);
    // One unit wide (72 px) centred on the view.
    EXPECT_GT(offscreen->image().ColorAt(640 - 20, 360).r, 0.99f);
    EXPECT_GT(offscreen->image().ColorAt(640 + 20, 360).b, 0.99f);
    // The pivot is in the middle, so mirroring leaves the sprite's outline in place and only swaps
    // the halves.
    sr.flipX = true;
    engine.Tick(1.0f / 60);
    EXPECT_GT(offscreen->image().ColorAt(640 - 20, 360).b, 0.99f);
    EXPECT_GT(offscreen->image().ColorAt(640 + 20, 360).r, 0.99f);
}

TEST_F(RenderSystemTest, AStillBackIsDrawnOnceAndThenCopiedUnderWhatMoves) {
    GameObject& back = engine.CreateObject("back");
    auto& still = back.AddComponent<StillSquare>();
    still.color = {0, 0, 1, 1};
    // 4 units are 288 px, so the blue back covers x from 496 to 784 and y from 216 to 504, enough
    // to lie behind every point sampled below.
    still.size = 4;
    still.sortingLayer = "Background";
    // Next in the back and able to say what it looks like, but on the move: it must end the
    // kept picture rather than spoil it.
    GameObject& bobbing = engine.CreateObject("bobbing");
    auto& bob = bobbing.AddComponent<StillSquare>();
    bob.color = {0, 1, 0, 1};
    bob.size = 0.5f;
    bob.sortingLayer = "Background";
    bob.orderInLayer = 1;
    Square& mover = AddSquare({-1, 0}, {1, 0, 0, 1}, "Characters");
    for (int frame = 0; frame < 6; ++frame) {
        mover.transform().SetPosition({-1.0f + frame * 0.25f, 0});
        // Even frames put the green square's centre at row 360 - 72 = 288, odd ones at 360 - 108 =
        // 252. It is 36 px high, so the two places do not overlap and the one just left must be
        // blue again.
        bobbing.transform().SetPosition({0, 1.0f + (frame % 2) * 0.5f});
        engine.Tick(1.0f / 60);
        // What the movers left behind is the back again, not a trail.
        const Vec2 at = camera->WorldToScreenPoint(mover.transform().position());
        EXPECT_GT(offscreen->image().ColorAt(static_cast<int>(at.x), 360).r, 0.99f);
        // The mover reaches 36 px to the left of its centre and advances 18 px a frame. A point 45
        // px to the left is therefore free now but was covered one frame earlier, where a trail
        // would show.
        EXPECT_GT(offscreen->image().ColorAt(static_cast<int>(at.x) - 45, 360).b, 0.99f);
        const bool high = frame % 2 == 1;
        EXPECT_GT(offscreen->image().ColorAt(640, high ? 252 : 288).g, 0.99f);
        EXPECT_GT(offscreen->image().ColorAt(640, high ? 288 : 252).b, 0.99f);
    }
    // Once straight into the frame, once into the kept picture, then only copied.
    EXPECT_EQ(still.draws, 2);
    // Its place differs in every frame, so it is drawn once for each of the six ticks.
    EXPECT_EQ(bob.draws, 6);
}

TEST_F(RenderSystemTest, ABackThatChangesShowsTheChangeInTheNextFrame) {
    GameObject& back = engine.CreateObject("back");
    auto& still = back.AddComponent<StillSquare>();
    still.color = {0, 0, 1, 1};
    still.sortingLayer = "Background";
    struct Case {
        const char* change;
        std::function<void()> apply;
        Vec2 pixel;  // reference pixel to look at
        Color expected;
    };
    // The cases run in order on one scene and build on each other: the square turns green, moves
    // to (2, 0), and the camera follows it there. The red square joining later is 3 units wide,
    // from x = 532 to 748, so at 700 it shows beside the green one, which ends at 676. Once the
    // green one leaves, red shows at the centre too.
    const Case cases[] = {
        {"its colour",
         [&] {
             still.color = {0, 1, 0, 1};
         },
         {640, 360},
         {0, 1, 0, 1}},
        {"its place",
         [&] {
             back.transform().SetPosition({2, 0});
         },
         {640 + 144, 360},
         {0, 1, 0, 1}},
        {"the camera",
         [&] {
             camera->transform().SetPosition({2, 0});
         },
         {640, 360},
         {0, 1, 0, 1}},
        {"the background",
         [&] {
             camera->backgroundColor = {1, 1, 1, 1};
         },
         {100, 100},
         {1, 1, 1, 1}},
        {"a bigger square joining behind it",
         [&] {
             AddSquare({2, 0}, {1, 0, 0, 1}, "Background", -1).size = 3;
         },
         {640 + 60, 360},
         {1, 0, 0, 1}},
        {"it leaving", [&] { back.SetActive(false); }, {640, 360}, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Resting first, so the back is being copied when the change comes.
        for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60);
        c.apply();
        // A single tick, so a picture that lagged one frame behind the change would fail.
        engine.Tick(1.0f / 60);
        const Color seen =
            offscreen->image().ColorAt(static_cast<int>(c.pixel.x), static_cast<int>(c.pixel.y));
        EXPECT_NEAR(seen.r, c.expected.r, 0.01f);
        EXPECT_NEAR(seen.g, c.expected.g, 0.01f);
        EXPECT_NEAR(seen.b, c.expected.b, 0.01f);
    }
}

TEST_F(RenderSystemTest, ParticleBurstFallsFadesAndStops) {
    GameObject& go = engine.CreateObject("hit");
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.count = 20;
    ps.lifetime = 0.5f;
    ps.startColor = {1, 1, 0, 1};
    ps.endColor = {1, 1, 0, 1};
    EXPECT_TRUE(ps.IsStopped());
    ps.Play();
    // Play puts out the whole burst at once, before any tick has run.
    EXPECT_EQ(ps.aliveCount(), 20);
    engine.Tick(1.0f / 60);
    // Where a single particle goes is not fixed here, so a 120 by 120 px window round the centre
    // is searched until one lit pixel turns up.
    bool anyLit = false;
    for (int y = 300; y < 420 && !anyLit; ++y) {
        for (int x = 580; x < 700 && !anyLit; ++x)
            anyLit = offscreen->image().ColorAt(x, y).g > 0.5f;
    }
    EXPECT_TRUE(anyLit);
    // Together with the first tick this makes 41/60, about 0.68 seconds, longer than the 0.5
    // second lifetime.
    for (int i = 0; i < 40; ++i) engine.Tick(1.0f / 60);
    EXPECT_TRUE(ps.IsStopped());
}

// A screenshot wider or taller than 16:9 shows what a window of that size shows.
TEST(OffscreenBackendTest, OutputsNotSixteenByNineAreLetterboxedLikeTheWindow) {
    struct Case {
        int width, height;
        Viewport view;  // where the picture lands
    };
    // The picture keeps 16:9 and is centred. At 2400x1080 it is 1080 * 16 / 9 = 1920 wide, leaving
    // (2400 - 1920) / 2 = 240 on each side; at 800x800 it is 450 high, leaving 175 above and
    // below.
    const Case cases[] = {
        {2400, 1080, {240, 0, 1920, 1080, 1.5f}},
        {800, 800, {0, 175, 800, 450, 0.625f}},
        {1280, 720, {0, 0, 1280, 720, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Engine engine;
        auto backend = std::make_unique<OffscreenBackend>(c.width, c.height);
        const OffscreenBackend& offscreen = *backend;
        engine.AddSystem<RenderSystem>(engine, std::move(backend));
        engine.CreateObject("Main Camera").AddComponent<Camera>();
        // Reaches past every side of the view: only the bars can stop it.
        auto& wall = engine.CreateObject("wall").AddComponent<Square>();
        wall.size = 100;
        wall.color = {1, 0, 0, 1};
        engine.Tick(1.0f / 60);

        const Image& image = offscreen.image();
        ASSERT_EQ(image.width(), c.width);
        ASSERT_EQ(image.height(), c.height);
        const int midX = c.width / 2, midY = c.height / 2;
        // The picture's own edges, then one pixel into each bar.
        const int left = c.view.x, right = c.view.x + c.view.width - 1;
        // The far edges are one less than start plus extent, giving the last pixel inside the
        // picture, such as 240 + 1920 - 1 = 2159.
        const int top = c.view.y, bottom = c.view.y + c.view.height - 1;
        for (auto [x, y] : {std::pair{left, midY}, {right, midY}, {midX, top}, {midX, bottom}})
            EXPECT_GT(image.ColorAt(x, y).r, 0.99f) << x << "," << y;
        auto expectBar = [&](int x, int y) {
            // A side without a bar gives a point outside the image, which is skipped; at 1280x720
            // this holds for all four.
            if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
            EXPECT_EQ(image.at(x, y), 0xFF000000u) << x << "," << y;
        };
        expectBar(left - 1, midY);
        expectBar(right + 1, midY);
        expectBar(midX, top - 1);
        expectBar(midX, bottom + 1);
    }
}

}  // namespace
}  // namespace engine
