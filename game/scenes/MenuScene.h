#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// "Menu": the dressed fighter with name and flag, the online gifts, the wallet, the sound
// switch, the rename and flag popup, the wardrobe and play.
void BuildMenuScene(engine::Engine& engine);

}  // namespace velkarn
