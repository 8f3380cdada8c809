#pragma once

#include <optional>

#include "engine/render/Sprite.h"

namespace engine {
class Engine;
}

namespace velkarn {

// "Menu": the dressed fighter with name and flag, the online gifts, the wallet, the sound
// switch, the rename and flag popup, the wardrobe and play.
void BuildMenuScene(engine::Engine& engine);
// Starts reading what the menu reads on the workers.
void PreloadMenuScene(std::optional<engine::PictureSize> view);

}  // namespace velkarn
