/*
 * Measures how long the software renderer takes over whole frames, both in plain time and as a
 * multiple of filling the frame with one colour. MatchFrame builds a scene from hand-made
 * renderables, while BM_DrawFighters builds one from rigged figures. Both are ticked once, then
 * drawn into an Image by calling RenderSystem::DrawScene directly. SecondsPerFill runs beside each
 * timed draw with the benchmark's clock paused, and the two running sums give the "fills" counter.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawnShape.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/resources/Resources.h"

namespace {

using namespace engine;

// The same w and h serve several shape types: a size for a rectangle, radii for an ellipse, and w
// alone as the radius of a circle. A circle made with w = 0.3 gets radius 0.3, while other types
// get radius 0, so a rectangle has square corners until the caller sets a radius.
DrawnShape Shape(ShapeType type, float x, float y, float w, float h, Color fill) {
    DrawnShape s;
    s.type = type;
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    s.radius = type == ShapeType::Circle ? w : 0;
    s.rx = w;
    s.ry = h;
    s.hasFill = true;
    s.fill = fill;
    return s;
}

class Backdrop : public Renderable {
public:
    Backdrop() { sortingLayer = "Background"; }
    void Draw(Painter& p) override {
        Rect view = Camera::main()->ViewRect();
        p.DrawGradient(view, {0.35f, 0.55f, 0.85f, 1}, {0.85f, 0.7f, 0.5f, 1},
                       GradientDirection::Vertical);
        // Placed from the view's left edge at offsets 0, 4, up to 20, so the ellipses follow the
        // camera.
        for (int i = 0; i < 6; ++i) {
            p.FillEllipse({view.x + 4.0f * i, view.y + 2}, 3, 1.5f, {0.3f, 0.4f, 0.35f, 0.8f});
        }
    }
    // It is drawn from the camera's view alone, which the frame already keys on.
    bool DescribeStillLook(LookPainter&) override { return true; }
};

// About twenty shapes on rotated parts, like an animated fighter.
class Figure : public Renderable {
public:
    Figure() {
        sortingLayer = "Characters";
        Color body{0.2f, 0.3f, 0.9f, 1}, skin{0.95f, 0.8f, 0.65f, 1};
        for (int i = 0; i < 5; ++i) {
            DrawnShape limb = Shape(ShapeType::Rect, -0.08f, -0.45f, 0.16f, 0.45f, body);
            limb.radius = 0.06f;
            limb.hasStroke = true;
            limb.stroke = {0.05f, 0.05f, 0.2f, 1};
            limb.strokeWidth = 0.03f;
            parts.push_back({limb});
        }
        parts[0] = {Shape(ShapeType::Circle, 0, 0, 0.3f, 0.3f, skin),
                    Shape(ShapeType::Ellipse, 0.1f, 0.05f, 0.05f, 0.07f, Color::Black()),
                    Shape(ShapeType::Ellipse, -0.1f, 0.05f, 0.05f, 0.07f, Color::Black())};
        // Built by hand because Shape sets neither points nor a stroke, which a line needs.
        DrawnShape line;
        line.type = ShapeType::Line;
        line.points = {{-0.1f, -0.12f}, {0, -0.16f}, {0.1f, -0.12f}};
        line.width = 0.03f;
        line.hasStroke = true;
        line.stroke = Color::Black();
        parts[0].push_back(line);
        DrawnShape torso;
        torso.type = ShapeType::Polygon;
        torso.points = {{-0.25f, 0}, {0.25f, 0}, {0.2f, 0.6f}, {-0.2f, 0.6f}};
        torso.hasFill = true;
        torso.fill = body;
        // The same polygon is added three times, so its area is painted three times over.
        for (int i = 0; i < 3; ++i) parts[1].push_back(torso);
        parts[2].push_back(Shape(ShapeType::Circle, 0, -0.45f, 0.09f, 0.09f, skin));
        parts[3].push_back(Shape(ShapeType::Circle, 0, -0.45f, 0.09f, 0.09f, skin));
        parts[4].push_back(Shape(ShapeType::Ellipse, 0, -0.45f, 0.14f, 0.06f, Color::Black()));
    }
    void Draw(Painter& p) override {
        Affine2 root = transform().WorldMatrix();
        const Vec2 joints[] = {{0, 1.5f}, {0, 0.7f}, {-0.2f, 1.25f}, {0.2f, 1.25f}, {0.1f, 0.75f}};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            float angle = 15.0f * std::sin(phase + static_cast<float>(i));
            DrawShapes(p, parts[i], root * Affine2::Trs(joints[i], angle, {1, 1}));
        }
        // The bars use the position alone, not the world matrix, so a fighter mirrored by a scale
        // of -1 still has its bar filled from the left. The inner bar sits 0.02 inside the outer
        // one at the left, top and bottom.
        Vec2 at = transform().position();
        p.FillRoundedRect({at.x - 0.5f, at.y + 2.1f, 1.0f, 0.14f}, 0.05f, {0.1f, 0.1f, 0.1f, 0.8f});
        p.FillRoundedRect({at.x - 0.48f, at.y + 2.12f, 0.7f, 0.1f}, 0.04f, {0.2f, 0.9f, 0.3f, 1});
    }
    std::vector<std::vector<DrawnShape>> parts{5};
    float phase = 0;
};

class HudPanel : public Renderable {
public:
    HudPanel() {
        space = Space::Screen;
        sortingLayer = "UI";
    }
    void Draw(Painter& p) override {
        for (int i = 0; i < 15; ++i) {
            // The first eight boxes stand in the upper row and the other seven at y = 640, with x
            // rising by 82 throughout. Box 9 is therefore at x = 20 + 738 = 758, y = 640, and the
            // last one ends at 1168 + 74 = 1242.
            Rect r{20.0f + 82.0f * (i % 15), i < 8 ? 16.0f : 640.0f, 74, 58};
            p.FillRoundedRect(r, 10, {0, 0, 0, 0.45f});
            TextStyle style;
            style.size = 20;
            // Alternating weights make the text drawing use both the bold and the regular face.
            style.bold = i % 2 == 0;
            style.align = HAlign::Center;
            style.verticalAlign = VAlign::Middle;
            p.DrawText(i == 0 ? "0:42" : std::to_string(i * 125), style, r);
        }
    }
};

// Everything is built in the constructor, so a benchmark that holds a MatchFrame can draw at once.
// The system pointer refers to the object AddSystem made for this engine and must not be used
// after the engine is gone.
struct MatchFrame {
    Engine engine;
    RenderSystem* system;
    Image image{kReferenceWidth, kReferenceHeight};

    MatchFrame() {
        system = &engine.AddSystem<RenderSystem>(engine, std::make_unique<HeadlessBackend>());
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().orthographicSize = 7.5f;
        cam.transform().SetPosition({15, 7});
        engine.CreateObject("backdrop").AddComponent<Backdrop>();

        std::vector<DrawnShape> ground = {
            Shape(ShapeType::Rect, 0, 0, 64, 64, {0.45f, 0.3f, 0.2f, 1}),
            Shape(ShapeType::Rect, 0, 48, 64, 16, {0.3f, 0.7f, 0.25f, 1}),
            Shape(ShapeType::Circle, 20, 20, 6, 6, {0.35f, 0.22f, 0.15f, 1}),
            Shape(ShapeType::Circle, 44, 30, 4, 4, {0.35f, 0.22f, 0.15f, 1})};
        // One sprite is given to all 300 tiles, so the ground measures laying a picture many times
        // rather than making many pictures.
        auto tile = Sprite::FromShapes("ground", 64, 64, 64, {0, 0}, ground);
        for (int i = 0; i < 300; ++i) {
            GameObject& go = engine.CreateObject("tile");
            // Thirty tiles to a row, ten rows. Rows 0 to 5 are one unit apart, and from row 6 on
            // they are half a unit apart: tile 185 is column 5 of row 6, so it goes to x = 5, y =
            // 6 + 6 * 0.5 = 9.
            go.transform().SetPosition(
                {static_cast<float>(i % 30),
                 static_cast<float>(i / 30 < 6 ? i / 30 : 6 + (i / 30) * 0.5f)});
            go.AddComponent<SpriteRenderer>().sprite = tile;
        }
        auto coin =
            Sprite::FromShapes("coin", 32, 32, 64, {0.5f, 0.5f},
                               {Shape(ShapeType::Circle, 16, 16, 15, 15, {1, 0.8f, 0.1f, 1}),
                                Shape(ShapeType::Circle, 16, 16, 10, 10, {1, 0.9f, 0.4f, 1})});
        for (int i = 0; i < 10; ++i) {
            GameObject& go = engine.CreateObject("pickup");
            go.transform().SetPosition({3.0f + 2.5f * i, 8.5f});
            // Angles run from 0 to 81 in steps of 9, so all but the first coin are drawn turned.
            go.transform().SetLocalRotation(i * 9.0f);
            go.AddComponent<SpriteRenderer>().sprite = coin;
        }
        for (int i = 0; i < 4; ++i) {
            GameObject& go = engine.CreateObject("fighter");
            go.transform().SetPosition({6.0f + 6.0f * i, 6.0f});
            go.transform().SetLocalScale({i % 2 ? -1.0f : 1.0f, 1});
            go.AddComponent<Figure>().phase = static_cast<float>(i);
            // The label is an object of its own, not a child of the fighter, so the mirroring
            // scale does not reach its text.
            GameObject& label = engine.CreateObject("label");
            label.transform().SetPosition({6.0f + 6.0f * i, 8.6f});
            label.AddComponent<TextRenderer>().text = "Fighter " + std::to_string(i + 1);
        }
        GameObject& fx = engine.CreateObject("hit");
        fx.transform().SetPosition({12, 7});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.count = 20;
        // Far longer than the single tick of 1/60 this scene gets, so the particles do not run out
        // while frames are being measured.
        ps.lifetime = 100;
        ps.startColor = {1, 1, 0.6f, 1};
        ps.endColor = {1, 0.3f, 0.1f, 0};
        ps.Play();
        engine.CreateObject("hud").AddComponent<HudPanel>();
        engine.Tick(1.0f / 60);  // creation hooks, and particles on their way
    }
};

// Filling the frame with one colour is the floor every frame pays, and the unit a busy frame
// is read in ("fills"), so the machine's speed and noise cancel out. Goal: at most 8 fills.
constexpr std::uint32_t kFloorColour = 0xFF336699;
// Averaging over many fills steadies the figure against clock resolution and short disturbances.
// Raising it lengthens the run, since each measured frame pays for this many fills outside its
// timing.
constexpr int kFillsPerMeasure = 64;

void BM_FillFrame(benchmark::State& state) {
    Image image(kReferenceWidth, kReferenceHeight);
    for (auto _ : state) {
        image.Fill(kFloorColour);
        // Makes the pixels count as used, so the compiler cannot drop the fill whose time is
        // wanted.
        benchmark::DoNotOptimize(image.pixels().data());
    }
}
BENCHMARK(BM_FillFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Returns the mean time of one fill: 64 fills in 0.032 s give 0.0005 s. The image is static and
// made before the clock is read, so its allocation is never part of the result.
double SecondsPerFill() {
    static Image image(kReferenceWidth, kReferenceHeight);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFillsPerMeasure; ++i) {
        image.Fill(kFloorColour);
        benchmark::DoNotOptimize(image.pixels().data());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
           kFillsPerMeasure;
}

void BM_DrawFrame_Software(benchmark::State& state) {
    MatchFrame frame;
    // Sprites and text rasterise once, as in a match; the window keeps the last frame too.
    frame.system->DrawScene(frame.image, true);
    // Separate sums are kept because the counter needs the draw time and the fill time side by
    // side. Both grow once per iteration, so their ratio is also the ratio of the means.
    double drawing = 0.0, filling = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame.system->DrawScene(frame.image, true);
        benchmark::DoNotOptimize(frame.image.pixels().data());
        drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The floor measured beside each frame, so both see the same machine.
        state.PauseTiming();
        filling += SecondsPerFill();
        state.ResumeTiming();
    }
    // With 100 frames at 4 ms and a fill at 0.5 ms this is 0.4 / 0.05 = 8 fills, just within the
    // goal. The test avoids dividing by zero.
    state.counters["fills"] = filling > 0.0 ? drawing / filling : 0.0;
    // Saved after the loop, so it costs no measured time. Each repetition writes the same path
    // again, leaving the picture of the last one.
    if (const char* png = std::getenv("VELKARN_RENDER_BENCH_PNG")) frame.image.SavePng(png);
}
BENCHMARK(BM_DrawFrame_Software)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The four fighters of a match, drawn from the game's own rig as they run: fills and outline
// strokes of every part, over nothing else, so the figure is the rasteriser's cost alone.
void BM_DrawFighters(benchmark::State& state) {
    // Has to come before the tick below, since rig names are looked up under this folder.
    Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    Engine engine;
    RenderSystem& system =
        engine.AddSystem<RenderSystem>(engine, std::make_unique<HeadlessBackend>());
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().orthographicSize = 6.0f;
    cam.transform().SetPosition({0, 3});
    std::vector<SkeletonAnimation*> fighters;
    const char* skins[] = {"Blue", "Purple", "Red", "Yellow"};
    for (int i = 0; i < 4; ++i) {
        GameObject& go = engine.CreateObject("fighter");
        go.transform().SetPosition({-4.5f + 3.0f * i, 1.0f});
        go.transform().SetLocalScale({i % 2 ? -1.0f : 1.0f, 1});
        auto& figure = go.AddComponent<SkeletonAnimation>();
        figure.rigName = "rigs/fighter";
        figure.initialSkin = skins[i];
        fighters.push_back(&figure);
    }
    // Runs the creation hooks, so rigName and initialSkin must be set by now and the animations
    // are chosen only afterwards.
    engine.Tick(1.0f / 60);
    const char* moves[] = {"idle", "run", "walk_sword", "idle_punch"};
    // Moves are matched to fighters by index, so the list needs an entry for each fighter.
    for (std::size_t i = 0; i < fighters.size(); ++i) fighters[i]->SetAnimation(0, moves[i], true);
    Image image(kReferenceWidth, kReferenceHeight);
    double drawing = 0.0, filling = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        system.DrawScene(image, true);
        benchmark::DoNotOptimize(image.pixels().data());
        drawing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        // Moves the animations on between draws, so each iteration draws a later pose while the
        // cost of posing stays out of both sums.
        engine.Tick(1.0f / 60);  // the headless backend draws nothing here
        filling += SecondsPerFill();
        state.ResumeTiming();
    }
    // Since the poses change, this is an average over the stretch of animation the run went
    // through.
    state.counters["fills"] = filling > 0.0 ? drawing / filling : 0.0;
    if (const char* png = std::getenv("VELKARN_FIGHTERS_BENCH_PNG")) image.SavePng(png);
}
BENCHMARK(BM_DrawFighters)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
