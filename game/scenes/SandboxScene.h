#pragma once

#include <optional>

namespace engine {
class Engine;
}

namespace velkarn {

// One arena to try out: the player's fighter in the saved look, steered by keyboard or
// gamepad, and the three other colours as AI fighters that go for the player.
struct SandboxScene {
    // The arena to play; none: any, drawn as a match draws it.
    static inline std::optional<int> arena;
    // The AI fighters stand still to be hit instead.
    static inline bool passiveAi = false;

    static void Build(engine::Engine& engine);
};

}  // namespace velkarn
