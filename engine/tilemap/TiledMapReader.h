#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/tilemap/TiledMap.h"

namespace engine {

// Reads orthogonal Tiled JSON maps (.tmj): fixed-size and infinite maps, embedded tilesets and
// JSON tilesets in their own files (.tsj, relative to the map, never outside the asset folder),
// tile data as arrays or base64 (plain, zlib or gzip). Flip and rotation bits of a gid are
// dropped: arenas place tiles upright.
//
// Coordinates. Tiled counts rows from the top and its y grows downwards; ours grows upwards.
// Tiled's cell (column, row) becomes grid cell (column, -row - 1), so the top row of a map lies
// just below the grid's origin and the map hangs down from there (rows of an infinite map above
// row 0 land at y >= 0 the same way). An object at pixel (px, py) lands at
// (px / tilewidth, -py / tileheight) in grid units, which keeps objects on their tiles: the
// top-left pixel corner of Tiled cell (c, r) is (c, -r), the upper-left corner of grid cell
// (c, -r - 1).
class TiledMapReader {
public:
    // Null after logging exactly one error that names the file and what is wrong with it.
    static std::shared_ptr<const TiledMap> Read(const std::filesystem::path& file,
                                                const std::filesystem::path& assetRoot);
    // The same for a map from elsewhere, whose tilesets may lie in any of these folders.
    static std::shared_ptr<const TiledMap> Read(
        const std::filesystem::path& file, const std::vector<std::filesystem::path>& tilesetRoots);
};

}  // namespace engine
