/*
 * Turns the tile map's cells into merged boxes and keeps the collision shapes in step with them.
 * OnPhysicsStep compares the map's revision with the one last built and calls Refresh when they
 * differ. BuildShapes merges the cells, scales the boxes by the cell size and records the revision
 * it used.
 */
#include "engine/tilemap/TilemapCollider.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tilemap/Grid.h"

namespace engine {

std::vector<BoundsInt> TilemapCollider::MergeCells(const Tilemap::Cells& cells) {
    std::vector<BoundsInt> boxes;
    // Boxes that reach the top of the row below, by their columns [xMin, xMax).
    std::map<std::pair<int, int>, BoundsInt> open;
    for (auto it = cells.begin(); it != cells.end();) {
        const int y = it->first.y;
        std::map<std::pair<int, int>, BoundsInt> next;
        while (it != cells.end() && it->first.y == y) {
            const int xMin = it->first.x;
            int xMax = xMin + 1;
            for (++it; it != cells.end() && it->first.y == y && it->first.x == xMax; ++it) ++xMax;
            auto below = open.find({xMin, xMax});
            BoundsInt box{xMin, y, xMax, y + 1};
            // Runs over columns 2 to 4 in rows 0 and 1 become one box from (2, 0) to (5, 2). A run
            // over columns 2 to 3 in row 1 would start its own box.
            if (below != open.end() && below->second.yMax == y) {
                box.yMin = below->second.yMin;
                open.erase(below);
            }
            next.emplace(std::pair{xMin, xMax}, box);
        }
        // Extended boxes were erased from open, so what is left ended below this row and is final.
        for (const auto& [columns, box] : open) boxes.push_back(box);
        open = std::move(next);
    }
    for (const auto& [columns, box] : open) boxes.push_back(box);
    // Boxes were added in the order they ended, not the order they start in.
    std::sort(boxes.begin(), boxes.end(), [](const BoundsInt& a, const BoundsInt& b) {
        return RowMajorOrder{}(a.min(), b.min());
    });
    return boxes;
}

void TilemapCollider::OnPhysicsStep() {
    const Tilemap* tilemap = GetComponent<Tilemap>();
    if (tilemap && (!built_ || tilemap->revision() != builtRevision_)) Refresh();
}

void TilemapCollider::BuildShapes(Shapes& out) const {
    const Tilemap* tilemap = GetComponent<Tilemap>();
    if (!tilemap) {
        Log::Warning("TilemapCollider on " + gameObject().name + " has no Tilemap to follow");
        return;
    }
    const Vec2 cell = tilemap->cellSize();
    for (const BoundsInt& box : MergeCells(tilemap->cells())) {
        Vec2 size{static_cast<float>(box.size().x) * cell.x,
                  static_cast<float>(box.size().y) * cell.y};
        out.AddBox(offset() + Grid::CellCorner(box.min(), cell) + size * 0.5f, size);
    }
    builtRevision_ = tilemap->revision();
    built_ = true;
}

}  // namespace engine
