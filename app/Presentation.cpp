/*
 * Sends frames to an image, to nothing or to a window, and keeps the time between them. For a
 * window the first frame goes to a FrameAhead backend while Open makes the window; Run then hands
 * the window to the render system and starts the loop. The drawing calls and Open write separate
 * fields, which lets them overlap. ExpectedView writes the same placement fields as Open, so those
 * two must run one after the other.
 */
#include "app/Presentation.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/render/WindowPlacement.h"

namespace velkarn {

namespace {

constexpr float kFixedFrameSeconds = 1.0f / 60.0f;
// In the data folder, beside the saved game.
const char* const kPlacementFile = "window.json";
// A present that returns sooner than this did not wait for the display.
constexpr double kNoVsyncBelowSeconds = 1.0 / 240.0;

// Shared by the early refusal and a failed open, so the player gets the same line and exit code
// either way.
int NoDisplay() {
    std::cerr << "velkarn: no display found (set DISPLAY or run with --headless)\n";
    return 2;
}

}  // namespace

// Defined here, where engine::Window is a complete type; the header only declares it, and the
// unique_ptr member needs the full type to delete it.
Presentation::Presentation() = default;
Presentation::~Presentation() = default;

void Presentation::AddRenderSystem(engine::Engine& engine, const Options& options,
                                   std::optional<engine::Viewport> expected) {
    std::unique_ptr<engine::RenderBackend> backend;
    // Tested before headless, so --headless together with --screenshot still draws an image.
    if (!options.screenshot.empty()) {
        auto offscreen = options.width > 0 ? std::make_unique<engine::OffscreenBackend>(
                                                 options.width, options.height)
                                           : std::make_unique<engine::OffscreenBackend>();
        // Kept as a plain pointer because ownership moves to the render system below; Run reads
        // the image through it, so the engine must still be alive then.
        offscreen_ = offscreen.get();
        backend = std::move(offscreen);
    } else if (options.headless) {
        backend = std::make_unique<engine::HeadlessBackend>();
    } else {
        windowed_ = true;
        backend = expected ? std::make_unique<engine::FrameAhead>(expected->width, expected->height)
                           : std::make_unique<engine::FrameAhead>();
    }
    engine.AddSystem<engine::RenderSystem>(engine, std::move(backend));
}

void Presentation::RunFirstFrame(engine::Engine& engine) {
    firstFrameStart_ = Clock::now();
    // A window's first frame follows no other; without one every frame lasts a sixtieth.
    engine.Tick(windowed_ ? 0.0f : kFixedFrameSeconds);
}

std::optional<int> Presentation::RefuseWithoutDisplay(const Options& options) const {
    if (options.WantsWindow() && !engine::Window::DisplayNamed()) return NoDisplay();
    return std::nullopt;
}

std::optional<int> Presentation::Open(const Options& options) {
    if (!options.WantsWindow()) return std::nullopt;
    std::string why;  // the one line below says all a player needs
    int width = 0, height = 0;
    PlaceWindow(options, width, height);
    auto window = engine::Window::Open("Velkarn", width, height, &why);
    if (!window) return NoDisplay();
    if (placement_ && placement_->fullscreen) window->SetFullscreen(true);
    // Stays valid after RunWindow moves opened_ into the render system, which owns the window from
    // then on.
    window_ = window.get();
    opened_ = std::move(window);
    return std::nullopt;
}

std::optional<engine::Viewport> Presentation::ExpectedView(const Options& options) {
    if (options.headless && options.screenshot.empty()) return std::nullopt;
    int width = engine::kReferenceWidth, height = engine::kReferenceHeight;
    if (options.screenshot.empty()) {
        PlaceWindow(options, width, height);
        if (placement_ && placement_->fullscreen) return std::nullopt;
    } else if (options.width > 0) {
        width = options.width;
        height = options.height;
    }
    return engine::Viewport::Letterbox(width, height);
}

void Presentation::PlaceWindow(const Options& options, int& width, int& height) {
    // Set even when a size was asked for, because RunWindow saves to this path on the way out.
    placementFile_ = options.dataDir / kPlacementFile;
    // Read at most once, so ExpectedView and Open work from the same placement. With --size the
    // file is not read at all, so a saved fullscreen state is ignored too.
    if (!placementRead_ && options.width <= 0)
        placement_ = engine::WindowPlacement::Load(placementFile_);
    placementRead_ = true;
    width = options.width > 0 ? options.width
            : placement_      ? placement_->width
                              : engine::kReferenceWidth;
    height = options.height > 0 ? options.height
             : placement_       ? placement_->height
                                : engine::kReferenceHeight;
}

int Presentation::Run(engine::Engine& engine, const Options& options) {
    if (window_) return RunWindow(engine, options);
    engine::MainThread::RunHeld();
    // Without a window every frame lasts one sixtieth of a second, so a seeded run repeats.
    long frames = options.frames.value_or(offscreen_ ? 1 : -1);
    // Counting starts at 1 because RunFirstFrame has already drawn one: --frames 3 ticks twice
    // here. A screenshot without --frames ticks no more, and a negative count runs until the game
    // quits.
    for (long frame = 1; !engine.quitRequested() && (frames < 0 || frame < frames); ++frame) {
        engine.Tick(kFixedFrameSeconds);
    }
    if (offscreen_ && !offscreen_->image().SavePng(options.screenshot)) {
        // The log has gone quiet after the first frame, so the failure is told here.
        std::cerr << "velkarn: cannot write the screenshot " << options.screenshot.string() << "\n";
        return 1;
    }
    return 0;
}

int Presentation::RunWindow(engine::Engine& engine, const Options& options) {
    const auto frameBudget = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(kFixedFrameSeconds));
    // Shown first; what waited for this thread (pads, typing) starts after it.
    engine.GetSystem<engine::RenderSystem>()->HandOver(std::move(opened_));
    engine::MainThread::RunHeld();
    // The second frame's step therefore covers all the time since the first one began, including
    // the wait for the window.
    auto last = firstFrameStart_;
    for (long frame = 1; !engine.quitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        auto start = Clock::now();
        window_->PumpEvents();
        // Looked at before the tick, so closing the window runs no further frame.
        if (window_->quitRequested()) {
            engine.RequestQuit();
            break;
        }
        bool paused = false;
        if (window_->TakePauseChange(paused)) engine.SendAppPause(paused);
        // Measured from start to start, so drawing and sleeping in the previous round are both
        // part of the step.
        engine.Tick(std::chrono::duration<float>(start - last).count());
        last = start;
        // Without a display to wait for (no vsync, minimised, a virtual server) keep to 60 a
        // second instead of spinning.
        auto spent = Clock::now() - start;
        // With vsync on, a round of 2 ms is under the limit of about 4.2 ms and counts as not
        // having waited, so the thread sleeps until about 16.7 ms after its start. A round of 10
        // ms is taken to have waited.
        bool waited = window_->vsync() && !window_->paused() &&
                      std::chrono::duration<double>(spent).count() >= kNoVsyncBelowSeconds;
        if (!waited && spent < frameBudget) std::this_thread::sleep_until(start + frameBudget);
    }
    // Each way out of the loop leads here. The windowed size is saved beside the fullscreen flag,
    // so a game left in fullscreen still has a size for its window.
    engine::WindowPlacement{window_->windowedWidth(), window_->windowedHeight(),
                            window_->fullscreen()}
        .Save(placementFile_);
    return 0;
}

}  // namespace velkarn
