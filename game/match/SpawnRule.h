#pragma once

#include <cstdint>

namespace velkarn {

// How fighters are put on an arena's spawn columns: one column each for the four fighters,
// the player's from the middle of the arena when one is left there, each dropped from a little
// above its column's ground.
struct SpawnRule {
    static constexpr int fighters = 4;
    static constexpr std::int32_t playerLowColumn = -4;
    static constexpr std::int32_t playerHighColumn = 4;
    static constexpr float dropHeight = 2.0f;

    static constexpr bool NearMiddle(std::int32_t column) {
        return column >= playerLowColumn && column <= playerHighColumn;
    }
};

}  // namespace velkarn
