#pragma once

#include "engine/tilemap/Vec2Int.h"

namespace engine {

// A half-open box of cells: xMin <= x < xMax, yMin <= y < yMax.
struct BoundsInt {
    int xMin = 0;
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;

    constexpr Vec2Int min() const { return {xMin, yMin}; }
    constexpr Vec2Int max() const { return {xMax, yMax}; }
    constexpr Vec2Int size() const { return {xMax - xMin, yMax - yMin}; }
    constexpr bool empty() const { return xMax <= xMin || yMax <= yMin; }
    constexpr bool Contains(Vec2Int c) const {
        return c.x >= xMin && c.x < xMax && c.y >= yMin && c.y < yMax;
    }
    constexpr bool operator==(const BoundsInt&) const = default;
};

}  // namespace engine
