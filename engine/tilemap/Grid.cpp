#include "engine/tilemap/Grid.h"

#include <cmath>

namespace engine {

Vec2 Grid::CellCorner(Vec2Int cell, Vec2 cellSize) {
    return {static_cast<float>(cell.x) * cellSize.x, static_cast<float>(cell.y) * cellSize.y};
}

Vec2Int Grid::CellAt(Vec2 local, Vec2 cellSize) {
    // Floor, not truncation: points just left of or below the origin lie in cell -1.
    return {static_cast<int>(std::floor(local.x / cellSize.x)),
            static_cast<int>(std::floor(local.y / cellSize.y))};
}

}  // namespace engine
