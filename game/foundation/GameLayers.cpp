/*
 * Names six layers and rebuilds the collision table from a blank state, so a pair that is not
 * listed at the end does not collide.
 */
#include "game/foundation/GameLayers.h"

#include "engine/physics/Layers.h"

namespace velkarn {

void GameLayers::Configure() {
    using engine::Layers;
    Layers::SetName(Ground, "Ground");
    Layers::SetName(Player, "Player");
    Layers::SetName(Item, "Item");
    Layers::SetName(Bullet, "Bullet");
    Layers::SetName(Probe, "Probe");
    Layers::SetName(Marker, "Marker");
    // Clearing every pair first removes whatever was set before, so repeated calls end in the same
    // table.
    for (int a = 0; a < Layers::kCount; ++a) {
        for (int b = 0; b < Layers::kCount; ++b) Layers::SetCollision(a, b, false);
    }
    Layers::SetCollision(Ground, Player, true);
    Layers::SetCollision(Ground, Item, true);
    Layers::SetCollision(Ground, Bullet, true);
    Layers::SetCollision(Ground, Probe, true);
    Layers::SetCollision(Player, Item, true);
    Layers::SetCollision(Player, Bullet, true);
    Layers::SetCollision(Player, Marker, true);
    Layers::SetCollision(Probe, Marker, true);
}

}  // namespace velkarn
