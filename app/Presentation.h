#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/Options.h"
#include "engine/render/Viewport.h"
#include "engine/render/WindowPlacement.h"

namespace engine {
class Engine;
class Window;
class OffscreenBackend;
}  // namespace engine

namespace velkarn {

// Where frames go: nowhere (--headless), into a PNG (--screenshot FILE), or the game window. The
// first frame is drawn while the window opens, and shown in it as soon as it is open.
class Presentation {
public:
    Presentation();
    ~Presentation();

    // Registers the drawing system with where the first frame goes: the offscreen image,
    // nowhere, or (for the window, which may still be opening) memory the size `expected` says
    // the window will show it at. May run on another thread than Open, at the same time.
    void AddRenderSystem(engine::Engine& engine, const Options& options,
                         std::optional<engine::Viewport> expected);
    // The scene's first frame, drawn where AddRenderSystem said.
    void RunFirstFrame(engine::Engine& engine);
    // An exit code, before anything is built, when there is to be a window and no display is
    // named to open it on.
    std::optional<int> RefuseWithoutDisplay(const Options& options) const;
    // Opens the window, when there is to be one. Returns an exit code when the game cannot
    // start (no display for the window). Main thread.
    std::optional<int> Open(const Options& options);
    // Where frames will be drawn, as far as that is known before anything opens: none without
    // drawing, and none for a fullscreen window (the screen's size is not known yet). A window
    // may still come out another size (a high-density screen, a window manager's say).
    std::optional<engine::Viewport> ExpectedView(const Options& options);
    // Shows the first frame (the window gets it now), then runs frames until the game quits or
    // --frames is reached; returns the exit code. Main thread, after the other two are done.
    int Run(engine::Engine& engine, const Options& options);

private:
    using Clock = std::chrono::steady_clock;

    int RunWindow(engine::Engine& engine, const Options& options);
    // The window opens as the player left it, unless a size is asked for.
    void PlaceWindow(const Options& options, int& width, int& height);

    // Set by Open, handed to the drawing system by Run.
    std::unique_ptr<engine::Window> opened_;
    engine::Window* window_ = nullptr;
    std::filesystem::path placementFile_;
    bool placementRead_ = false;
    std::optional<engine::WindowPlacement> placement_;
    // Set by AddRenderSystem and RunFirstFrame.
    bool windowed_ = false;
    engine::OffscreenBackend* offscreen_ = nullptr;
    Clock::time_point firstFrameStart_;
};

}  // namespace velkarn
