#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// The lab's floor with pickups falling on it and the advert weapon hanging at its reward point,
// where a fighter takes a gun and shoots at another, and past it at the wall, over and over:
// the pickups, the shots in flight and their explosions, to look at.
void BuildPickupRangeScene(engine::Engine& engine);

}  // namespace velkarn
