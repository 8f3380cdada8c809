#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tilemap/MapProperties.h"
#include "engine/tilemap/Tile.h"
#include "engine/tilemap/Vec2Int.h"

namespace engine {

// A Tiled map as read from its file, already in grid coordinates (see TiledMapReader.h).
struct TiledMap {
    struct TileLayer {
        std::string name;
        MapProperties properties;
        bool visible = true;  // hidden in Tiled, itself or through a group
        std::vector<std::pair<Vec2Int, TilePtr>> cells;
    };
    // A named point of the map; parent is the index of its parent point, or -1.
    struct Point {
        std::string name;
        Vec2 position;
        int parent = -1;
        MapProperties properties;
    };

    std::string name;
    MapProperties properties;
    std::vector<TileLayer> tileLayers;  // in file order, groups flattened
    std::vector<Point> points;          // in file order
};

}  // namespace engine
