#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// Tweens (fly-offs, the camera's moves, HUD faders) need their system in the engine before any
// scene starts one.
void SetupTweens(engine::Engine& engine);

}  // namespace velkarn
