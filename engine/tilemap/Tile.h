#pragma once

#include <memory>
#include <string>

#include "engine/tilemap/MapProperties.h"

namespace engine {

// One tile of a tileset. Tile maps share tiles, so a tile is immutable once placed.
struct Tile {
    std::string name;
    MapProperties properties;
};

using TilePtr = std::shared_ptr<const Tile>;

}  // namespace engine
