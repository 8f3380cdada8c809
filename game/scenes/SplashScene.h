#pragma once

#include <optional>

#include "engine/render/Sprite.h"

namespace engine {
class Engine;
}

namespace velkarn {

// "Splash": the first screen of the app, with the services that live for the whole run and
// the chance of the first app-open advert; it hands over to "Menu".
void BuildSplashScene(engine::Engine& engine);
// Starts reading what the splash reads on the workers.
void PreloadSplashScene(std::optional<engine::PictureSize> view);

}  // namespace velkarn
