#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// The scene "Controls": the controls screen on its own board.
void BuildControlsScene(engine::Engine& engine);

}  // namespace velkarn
