#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// A flat arena where four fighters in the four colours show every move on each other.
void BuildFighterLabScene(engine::Engine& engine);

}  // namespace velkarn
