#pragma once

namespace engine {
class SceneManager;
}

namespace velkarn {

// Registers every scene the game program can start in or load by name.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace velkarn
