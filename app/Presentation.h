#pragma once

#include <filesystem>
#include <optional>

#include "app/Options.h"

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
    // Runs frames until the game quits or --frames is reached; returns the exit code.
    int Run(engine::Engine& engine, const Options& options);

private:
    int RunWindow(engine::Engine& engine, const Options& options);

    engine::Window* window_ = nullptr;
    std::filesystem::path placementFile_;
    engine::OffscreenBackend* offscreen_ = nullptr;
};

}  // namespace velkarn
