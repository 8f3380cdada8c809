#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

class GameUI;

// The match HUD as the "Game" scene shows it: thumb-sized controls in the lower corners, the
// win counters, clock and coins along the top (clear of the banner strip in the middle), the
// opening fade and countdown, the end-of-match card, the rating popup and the reward popup.
struct GameHud {
    static GameUI& Build(engine::Engine& engine);
};

}  // namespace velkarn
