#pragma once

#include <optional>

namespace engine {
class Engine;
}

namespace velkarn {

// One arena to try out: the player's fighter in the saved look, steered by keyboard or
// gamepad, and the three other colours standing still to be hit.
struct SandboxScene {
    // The arena to play; none: any, drawn as a match draws it.
    static inline std::optional<int> arena;

    static void Build(engine::Engine& engine);
};

}  // namespace velkarn
