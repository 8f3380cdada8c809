#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// The platform services every scene of the game relies on: physics (with the game's layers),
// the interface, and giving loading's scratch memory back once a scene has settled.
void AddGameSystems(engine::Engine& engine);

}  // namespace velkarn
