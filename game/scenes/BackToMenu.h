#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// The way from a match back to the menu: the back key when no popup is up, and the home
// button of the end card. The menu that opens ends any trial and starts a new session.
struct BackToMenu {
    static void Add(engine::Engine& engine);
    static void Go(engine::Engine& engine);
};

}  // namespace velkarn
