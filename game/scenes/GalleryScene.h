#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// "Gallery": every look of the fighter (the four colours and every set, each with a weapon
// variant of the same move), every hat, and a strip of the pickups, tiles and flags, stepping
// through the animations on a timer. An art review board, reached with --scene Gallery.
void BuildGalleryScene(engine::Engine& engine);

}  // namespace velkarn
