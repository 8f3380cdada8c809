#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Serial.h"
#include "engine/tilemap/BoundsInt.h"
#include "engine/tilemap/MapProperties.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/Vec2Int.h"

namespace engine {

class Grid;

// The tiles of one layer, placed on the cells of the nearest Grid above it (or on unit cells
// at this object's origin when there is none).
class Tilemap : public Component {
public:
    using Cells = std::map<Vec2Int, TilePtr, RowMajorOrder>;

    // The layer's custom properties from the map file.
    MapProperties properties;

    // The smallest box holding every tile; empty when there are none.
    BoundsInt cellBounds() const;
    bool HasTile(Vec2Int cell) const { return cells_.count(cell) != 0; }
    // Null for an empty cell.
    const Tile* GetTile(Vec2Int cell) const;
    // A null tile clears the cell.
    void SetTile(Vec2Int cell, TilePtr tile);
    void ClearAllTiles();

    // The cell's lower-left corner.
    Vec2 CellToWorld(Vec2Int cell) const;
    Vec2Int WorldToCell(Vec2 world) const;
    Vec2 cellSize() const;
    Grid* layoutGrid() const;

    // Every tile in row-major order (see RowMajorOrder).
    const Cells& cells() const { return cells_; }
    int tileCount() const { return static_cast<int>(cells_.size()); }
    // New on every change and unlike any other tile map's, so colliders and renderers can tell
    // when to rebuild.
    std::uint64_t revision() const { return revision_; }

private:
    Cells cells_;
    std::uint64_t revision_ = NextSerial();
    mutable std::uint64_t boundsRevision_ = 0;
    mutable BoundsInt bounds_;
};

}  // namespace engine
