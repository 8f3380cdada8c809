#pragma once

#include <optional>

#include "engine/render/Sprite.h"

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
    // Starts reading what Build and the first frame read on the workers, the skies drawn at
    // the size of the view they fill.
    static void Preload(std::optional<engine::PictureSize> view);
};

}  // namespace velkarn
