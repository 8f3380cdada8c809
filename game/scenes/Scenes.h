#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {
class SceneManager;
}

namespace velkarn {

// The scene the game opens in when no other is asked for.
inline constexpr const char* kStartScene = "Splash";

// Registers every scene the game program can start in or load by name.
void RegisterScenes(engine::SceneManager& scenes);

// Starts reading what the scene the game opens in reads first, on the workers, while the
// window opens; `view` is the size frames are expected to be drawn at. Any scene works: one
// without a list here loads as it always does.
void PreloadScene(std::string_view scene, std::optional<engine::PictureSize> view);

}  // namespace velkarn
