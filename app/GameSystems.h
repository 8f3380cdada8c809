#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// The platform services every scene of the game relies on: physics (with the game's layers)
// and the interface.
void AddGameSystems(engine::Engine& engine);

}  // namespace velkarn
