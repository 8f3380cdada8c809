#pragma once

namespace engine {

// An integer cell coordinate of a grid.
struct Vec2Int {
    int x = 0;
    int y = 0;

    constexpr Vec2Int() = default;
    constexpr Vec2Int(int x_, int y_) : x(x_), y(y_) {}

    constexpr Vec2Int operator+(Vec2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2Int operator-(Vec2Int o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const Vec2Int&) const = default;
};

// Row by row from the lowest row up, and within a row from the lowest column up: the order in
// which arena scans visit cells.
struct RowMajorOrder {
    constexpr bool operator()(Vec2Int a, Vec2Int b) const {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    }
};

}  // namespace engine
