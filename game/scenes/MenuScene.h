#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// "Menu": the dressed fighter with name and flag, the online gifts, the wallet, the sound
// switch, the rename and flag popup, the wardrobe and play.
void BuildMenuScene(engine::Engine& engine);

// The back key of a match screen: leaves the match for the menu. The menu that opens ends any
// trial and starts a new session, as after any match.
void AddBackToMenu(engine::Engine& engine);

}  // namespace velkarn
