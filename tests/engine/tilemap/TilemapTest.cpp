/*
 * Pins down the tilemap's cell bookkeeping and its conversion between cells and world positions.
 * One test edits tiles and watches the bounds grow and shrink; the others convert in both
 * directions, once through a parent object's grid and once with no grid at all.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/Tilemap.h"

namespace {

using engine::BoundsInt;
using engine::Vec2;
using engine::Vec2Int;

engine::TilePtr MakeTile(const char* name) {
    return std::make_shared<const engine::Tile>(engine::Tile{name, {}});
}

TEST(TilemapTest, CellBoundsIsHalfOpenAndFollowsEdits) {
    engine::Engine engine;
    auto& tilemap = engine.CreateObject("map").AddComponent<engine::Tilemap>();
    EXPECT_TRUE(tilemap.cellBounds().empty());

    auto ground = MakeTile("ground");
    tilemap.SetTile({-2, -4}, ground);
    tilemap.SetTile({3, -1}, ground);
    tilemap.SetTile({0, 2}, MakeTile("lava"));
    // Tiles span x -2..3 and y -4..2; the exclusive maximum adds one to each, giving 4 and 3, and
    // so a size of 6 by 7.
    EXPECT_EQ(tilemap.cellBounds(), (BoundsInt{-2, -4, 4, 3}));
    EXPECT_EQ(tilemap.cellBounds().size(), (Vec2Int{6, 7}));

    ASSERT_TRUE(tilemap.HasTile({0, 2}));
    EXPECT_EQ(tilemap.GetTile({0, 2})->name, "lava");
    EXPECT_FALSE(tilemap.HasTile({0, 0}));
    EXPECT_EQ(tilemap.GetTile({0, 0}), nullptr);

    // Clearing the outermost tiles shrinks the box.
    tilemap.SetTile({0, 2}, nullptr);
    tilemap.SetTile({-2, -4}, nullptr);
    // Only the tile at (3, -1) is left, so the box closes in on that single cell.
    EXPECT_EQ(tilemap.cellBounds(), (BoundsInt{3, -1, 4, 0}));
    tilemap.ClearAllTiles();
    EXPECT_TRUE(tilemap.cellBounds().empty());
}

TEST(TilemapTest, CellsConvertToWorldThroughTheGrid) {
    engine::Engine engine;
    auto& root = engine.CreateObject("grid");
    root.transform().SetPosition({10.0f, 5.0f});
    auto& grid = root.AddComponent<engine::Grid>();
    grid.cellSize = {0.5f, 2.0f};
    auto& layer = engine.CreateObject("layer", &root.transform());
    auto& tilemap = layer.AddComponent<engine::Tilemap>();

    EXPECT_EQ(tilemap.layoutGrid(), &grid);
    EXPECT_EQ(tilemap.CellToWorld({0, 0}), (Vec2{10.0f, 5.0f}));
    // Cell times cell size plus the grid's position: 10 + 3 * 0.5 = 11.5 and 5 - 2 * 2 = 1.
    EXPECT_EQ(tilemap.CellToWorld({3, -2}), (Vec2{11.5f, 1.0f}));
    // The layer has no offset of its own from the grid object, so both conversions must agree.
    EXPECT_EQ(grid.CellToWorld({3, -2}), tilemap.CellToWorld({3, -2}));

    struct Case {
        Vec2 world;
        Vec2Int cell;
    };
    // The last case lies inside its cell: (11.75 - 10) / 0.5 = 3.5 floors to 3, and (1.5 - 5) / 2
    // = -1.75 floors to -2.
    const Case cases[] = {
        {{10.0f, 5.0f}, {0, 0}},  // a corner belongs to the cell above and right of it
        {{10.49f, 6.99f}, {0, 0}},
        {{9.99f, 4.99f}, {-1, -1}},  // just below-left of the origin: floor, not truncation
        {{11.75f, 1.5f}, {3, -2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tilemap.WorldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;
        EXPECT_EQ(grid.WorldToCell(c.world), c.cell);
    }
}

TEST(TilemapTest, WithoutAGridCellsAreUnitSquaresAtTheObject) {
    engine::Engine engine;
    auto& go = engine.CreateObject("loose");
    go.transform().SetPosition({-1.0f, 2.0f});
    auto& tilemap = go.AddComponent<engine::Tilemap>();
    EXPECT_EQ(tilemap.CellToWorld({2, -1}), (Vec2{1.0f, 1.0f}));
    // Relative to the object the point is (2.5, -0.5), which floors to (2, -1).
    EXPECT_EQ(tilemap.WorldToCell({1.5f, 1.5f}), (Vec2Int{2, -1}));
}

}  // namespace
