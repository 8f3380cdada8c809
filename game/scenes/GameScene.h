#pragma once

#include <optional>

namespace engine {
class Engine;
}

namespace velkarn {

// The match scene "Game": the sky and an arena, the match manager with its roster and the
// fighter and pickup templates, the camera and the HUD, which starts the match and runs its
// clock. Loaded afresh for every match.
struct GameScene {
    // The arena every match plays; none: drawn anew for each match.
    static inline std::optional<int> arena;

    static void Build(engine::Engine& engine);
};

}  // namespace velkarn
