/*
 * Keeps a layer's tiles in a sorted map and converts between cells and world points. SetTile and
 * ClearAllTiles take a fresh revision, and cellBounds rescans only when its cached stamp no longer
 * matches it. The cell size is looked up at each conversion rather than stored.
 */
#include "engine/tilemap/Tilemap.h"

#include <algorithm>

#include "engine/tilemap/Grid.h"

namespace engine {

BoundsInt Tilemap::cellBounds() const {
    if (boundsRevision_ == revision_) return bounds_;
    bounds_ = {};
    if (!cells_.empty()) {
        // Cells are sorted by row, so only the columns need a pass.
        bounds_.yMin = cells_.begin()->first.y;
        bounds_.yMax = cells_.rbegin()->first.y + 1;
        bounds_.xMin = cells_.begin()->first.x;
        // The upper edges are exclusive: a lone tile at (2, 3) gives x 2..3 and y 3..4.
        bounds_.xMax = bounds_.xMin + 1;
        for (const auto& [cell, tile] : cells_) {
            bounds_.xMin = std::min(bounds_.xMin, cell.x);
            bounds_.xMax = std::max(bounds_.xMax, cell.x + 1);
        }
    }
    boundsRevision_ = revision_;
    return bounds_;
}

const Tile* Tilemap::GetTile(Vec2Int cell) const {
    auto it = cells_.find(cell);
    return it == cells_.end() ? nullptr : it->second.get();
}

void Tilemap::SetTile(Vec2Int cell, TilePtr tile) {
    if (tile) {
        cells_[cell] = std::move(tile);
    } else {
        cells_.erase(cell);
    }
    // Setting the same tile again or clearing an empty cell counts as a change too, so followers
    // of the revision rebuild.
    revision_ = NextSerial();
}

void Tilemap::ClearAllTiles() {
    cells_.clear();
    revision_ = NextSerial();
}

Grid* Tilemap::layoutGrid() const {
    return gameObject().GetComponentInParent<Grid>();
}

Vec2 Tilemap::cellSize() const {
    const Grid* grid = layoutGrid();
    return grid ? grid->cellSize : Vec2{1.0f, 1.0f};
}

Vec2 Tilemap::CellToWorld(Vec2Int cell) const {
    return transform().TransformPoint(Grid::CellCorner(cell, cellSize()));
}

Vec2Int Tilemap::WorldToCell(Vec2 world) const {
    return Grid::CellAt(transform().InverseTransformPoint(world), cellSize());
}

}  // namespace engine
