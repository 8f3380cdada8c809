/*
 * Checks how tilemap cells become collision boxes, first as plain data and then through a running
 * physics world. The table test draws small maps as text, turns them into cells and compares the
 * merged boxes with an exact list. The fixture tests instantiate a map template, then read layers
 * and components off the resulting objects or drop crates and let the engine tick until they rest.
 * Physics layer names are shared static state, so the fixture resets them around each test and
 * registers the one it needs before a map is instantiated.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tilemap/TiledMapTemplate.h"
#include "engine/tilemap/TilemapCollider.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using engine::BoundsInt;
using engine::Vec2Int;

const fs::path kFixtures = fs::path(VELKARN_SOURCE_DIR) / "tests/engine/tilemap/fixtures";

// Rows as drawn, top row first; '#' is a tile. The bottom-left character sits at `origin`.
engine::Tilemap::Cells Cells(const std::vector<std::string>& rows, Vec2Int origin) {
    engine::Tilemap::Cells cells;
    // One tile object is shared by every filled cell, so the cases differ only in which cells are
    // occupied.
    auto tile = std::make_shared<const engine::Tile>();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Rows are drawn downwards while y grows upwards, so the index is flipped. With three rows
        // and origin.y = -5, row 0 lands at y = -3 and row 2 at y = -5.
        int y = origin.y + static_cast<int>(rows.size() - 1 - r);
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] == '#') cells[{origin.x + static_cast<int>(c), y}] = tile;
        }
    }
    return cells;
}

TEST(TilemapColliderTest, MergesRowsFirstThenEqualRowsUpwards) {
    struct Case {
        const char* label;
        std::vector<std::string> rows;
        // Given as xMin, yMin, xMax, yMax with the maximum exclusive: {3, 0, 6, 1} covers cells 3
        // to 5 of row 0.
        std::vector<BoundsInt> boxes;  // relative to the pattern's lower-left cell
    };
    // Runs stack into one box only when they touch vertically and share both ends. A narrower or
    // wider run, or an empty row between, starts a new box.
    const Case cases[] = {
        {"gap in a row", {"##.###"}, {{0, 0, 2, 1}, {3, 0, 6, 1}}},
        {"solid block", {"###", "###"}, {{0, 0, 3, 2}}},
        {"step", {"#..", "###"}, {{0, 0, 3, 1}, {0, 1, 1, 2}}},
        {"empty row between equal runs", {"##", "..", "##"}, {{0, 0, 2, 1}, {0, 2, 2, 3}}},
        {"two towers", {"#.#", "#.#", "#.#"}, {{0, 0, 1, 3}, {2, 0, 3, 3}}},
        {"narrower run on top", {".#.", "###", "###"}, {{0, 0, 3, 2}, {1, 2, 2, 3}}},
        {"wider run on top", {"###", ".#.", ".#."}, {{1, 0, 2, 2}, {0, 2, 3, 3}}},
        {"nothing", {"..."}, {}},
    };
    // Negative cells, as maps hang below their grid's origin.
    const Vec2Int origin{-3, -5};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<BoundsInt> expected;
        for (BoundsInt b : c.boxes) {
            expected.push_back(
                {b.xMin + origin.x, b.yMin + origin.y, b.xMax + origin.x, b.yMax + origin.y});
        }
        // The vectors are compared element by element, so the order of the boxes counts too: here
        // lower boxes come first, and those starting on the same row go left to right.
        EXPECT_EQ(engine::TilemapCollider::MergeCells(Cells(c.rows, origin)), expected);
    }
}

class ArenaPhysics : public testing::Test {
protected:
    void SetUp() override {
        engine::Layers::ResetToDefaults();
        engine::Layers::SetName(8, "Ground");
        // Sleeping stays on: a crate at rest must wake when the tiles under it go.
        engine.AddSystem<engine::PhysicsWorld>();
        arenaTpl = engine::TiledMapTemplate::Load(kFixtures / "fixed-csv.tmj", kFixtures);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // dereference the template without checking it.
        ASSERT_TRUE(arenaTpl);
    }
    void TearDown() override { engine::Layers::ResetToDefaults(); }

    // The box is 0.5 high, so a resting crate's position is 0.25 above the surface. That is the
    // 0.25 in the expected heights.
    engine::GameObject& DropCrate(engine::Vec2 at) {
        auto& crate = engine.CreateObject("crate");
        crate.transform().SetPosition(at);
        crate.AddComponent<engine::Rigidbody2D>();
        crate.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
        return crate;
    }
    void RunSeconds(float seconds) {
        // The product is truncated to whole frames: 1.5 seconds gives 90 ticks.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.Tick(1.0f / 60.0f);
    }

    engine::Engine engine;
    engine::TemplatePtr arenaTpl;
};

TEST_F(ArenaPhysics, GroundTilesHoldUpABodyUntilTheyAreCleared) {
    // The offset moves cell (0, -3) to world x 2..3, y -2..-1, so x = 2.5 is the middle of column
    // 0 and x = 5.5 the middle of column 3.
    auto& arena = engine.Instantiate(*arenaTpl, {2.0f, 1.0f});
    auto& ground = arena.transform().Find("Ground")->gameObject();
    EXPECT_EQ(ground.layer, 8);
    ASSERT_TRUE(ground.GetComponent<engine::TilemapCollider>());
    EXPECT_FALSE(
        arena.transform().Find("Jump")->gameObject().GetComponent<engine::TilemapCollider>());

    // Column 0's ground top is the top of cell y = -3: world y -2 + 1.
    auto& crate = DropCrate({2.5f, 1.0f});
    RunSeconds(2.0f);
    EXPECT_NEAR(crate.transform().position().y, -1.0f + 0.25f, 0.05f);

    // Column 3 has only its lower cell: a crate there lands one cell deeper.
    auto& deeper = DropCrate({5.5f, 1.0f});
    RunSeconds(2.0f);
    EXPECT_NEAR(deeper.transform().position().y, -2.0f + 0.25f, 0.05f);

    auto* tilemap = ground.GetComponent<engine::Tilemap>();
    // Both cells of the column must go; with only the upper one cleared, the crate could come to
    // rest on the lower.
    tilemap->SetTile({0, -3}, nullptr);
    tilemap->SetTile({0, -4}, nullptr);
    RunSeconds(1.5f);
    EXPECT_LT(crate.transform().position().y, -4.0f);
    // Column 3 was not edited, so its crate must keep its height through the change to the same
    // tilemap.
    EXPECT_NEAR(deeper.transform().position().y, -2.0f + 0.25f, 0.05f);
}

TEST_F(ArenaPhysics, UnknownPhysicsLayerNameWarnsAndCollidesAsDefault) {
    // The template was loaded while the name still existed, so this shows that the name is looked
    // up at instantiation, not at load.
    engine::Layers::ResetToDefaults();  // "Ground" is no longer a layer
    LogCapture log;
    auto& arena = engine.Instantiate(*arenaTpl);
    EXPECT_EQ(arena.transform().Find("Ground")->gameObject().layer, 0);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("'Ground'"), std::string::npos) << log.warnings[0];
}

}  // namespace
