#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace {

using namespace engine;

// A match HUD's worth of widgets: panels three deep, each with a box, a label and a rich label.
constexpr int kPanels = 12;
constexpr int kRowsPerPanel = 4;

struct Hud {
    Engine engine;
    GameObject* canvas = nullptr;
    Text* clock = nullptr;

    Hud() {
        canvas = &CreateCanvas(engine, "Hud");
        for (int p = 0; p < kPanels; ++p) {
            GameObject& panel = CreateWidget("panel", *canvas);
            RectOf(panel).Place({0, 1}, {0, 1}, {10.0f + 100 * (p % 12), -10.0f - 60 * (p / 12)},
                                {96, 56 * kRowsPerPanel});
            for (int r = 0; r < kRowsPerPanel; ++r) {
                GameObject& row = CreateWidget("row", panel);
                RectOf(row).Place({0, 1}, {0, 1}, {0, -56.0f * r}, {96, 56});
                CreateLabel("label", row, "Row " + std::to_string(r), 18, Color::White());
                GameObject& rich = CreateWidget("rich", row);
                RectOf(rich).Stretch();
                auto& markup = rich.AddComponent<RichText>();
                markup.text = "<b>" + std::to_string(p) + "</b> <color=#FFD000>coins</color>";
                markup.fontSize = 14;
            }
        }
        clock = &CreateLabel("clock", *canvas, "0", 48, Color::White());
    }
};

// The walk alone: layout and draw order of every widget, as each frame and pointer event runs it.
void BM_UiWalk(benchmark::State& state) {
    Hud hud;
    auto* canvas = hud.canvas->GetComponent<Canvas>();
    for (auto _ : state) {
        canvas->UpdateLayout();
        benchmark::DoNotOptimize(canvas->CollectDrawOrder());
    }
}
BENCHMARK(BM_UiWalk)->Unit(benchmark::kMicrosecond);

// The whole canvas drawn at the reference size, the clock showing a new second each 60 frames.
void BM_UiDrawHud(benchmark::State& state) {
    Hud hud;
    auto* canvas = hud.canvas->GetComponent<Canvas>();
    Image image(kReferenceWidth, kReferenceHeight);
    CanvasPainter painter(image, 1.0f);
    painter.SetSpace(Space::Screen);
    int frame = 0;
    for (auto _ : state) {
        hud.clock->text = std::to_string(300 - frame++ / 60);
        canvas->Draw(painter);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UiDrawHud)->Unit(benchmark::kMicrosecond);

}  // namespace
