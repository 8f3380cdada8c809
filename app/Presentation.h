#pragma once

#include <filesystem>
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

// Where frames go: nowhere (--headless), into a PNG (--screenshot FILE), or the game window.
class Presentation {
public:
    // Registers the drawing system with the chosen backend. Returns an exit code when the game
    // cannot start (no display for the window).
    std::optional<int> Open(engine::Engine& engine, const Options& options);
    // Where frames will be drawn, as far as that is known before anything opens: none without
    // drawing, and none for a fullscreen window (the screen's size is not known yet). A window
    // may still come out another size (a high-density screen, a window manager's say).
    std::optional<engine::Viewport> ExpectedView(const Options& options);
    // Runs frames until the game quits or --frames is reached; returns the exit code.
    int Run(engine::Engine& engine, const Options& options);

private:
    int RunWindow(engine::Engine& engine, const Options& options);
    // The window opens as the player left it, unless a size is asked for.
    void PlaceWindow(const Options& options, int& width, int& height);

    engine::Window* window_ = nullptr;
    std::filesystem::path placementFile_;
    bool placementRead_ = false;
    std::optional<engine::WindowPlacement> placement_;
    engine::OffscreenBackend* offscreen_ = nullptr;
};

}  // namespace velkarn
