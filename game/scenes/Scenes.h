#pragma once

namespace engine {
class SceneManager;
}

namespace velkarn {

// The scene the game opens in when no other is asked for.
inline constexpr const char* kStartScene = "Splash";

// Registers every scene the game program can start in or load by name.
void RegisterScenes(engine::SceneManager& scenes);

}  // namespace velkarn
