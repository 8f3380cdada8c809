#pragma once

namespace velkarn {

// The game's physics layers. Fighters pass through each other but not through the ground;
// probes and pickups sense without pushing anything.
struct GameLayers {
    static constexpr int Ground = 3;
    static constexpr int Player = 6;
    static constexpr int Item = 7;
    static constexpr int Bullet = 8;
    static constexpr int Probe = 9;
    static constexpr int Marker = 10;

    // Names the layers and sets which pairs collide; safe to call again.
    static void Configure();
};

}  // namespace velkarn
