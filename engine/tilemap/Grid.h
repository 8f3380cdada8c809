#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tilemap/Vec2Int.h"

namespace engine {

// The layout shared by the tile maps below it: cell (0, 0) has its lower-left corner at the
// object's origin, x grows to the right and y upwards, one cell is cellSize wide and high.
class Grid : public Component {
public:
    Vec2 cellSize{1.0f, 1.0f};

    // The cell's lower-left corner.
    Vec2 CellToWorld(Vec2Int cell) const { return transform().TransformPoint(CellToLocal(cell)); }
    Vec2Int WorldToCell(Vec2 world) const {
        return LocalToCell(transform().InverseTransformPoint(world));
    }
    Vec2 CellToLocal(Vec2Int cell) const { return CellCorner(cell, cellSize); }
    Vec2Int LocalToCell(Vec2 local) const { return CellAt(local, cellSize); }

    // The same rule for anything laid out on cells of the given size.
    static Vec2 CellCorner(Vec2Int cell, Vec2 cellSize);
    static Vec2Int CellAt(Vec2 local, Vec2 cellSize);
};

}  // namespace engine
