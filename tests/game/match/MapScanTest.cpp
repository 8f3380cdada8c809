/*
 * Builds small arenas from text sketches and checks what Map finds in them: spawn columns, the
 * reward point and the jump markers. The spawn rules run as a table of cases, each naming a sketch
 * and the columns expected from it; the remaining tests look at one arena each. In a sketch the
 * last string is the lowest row, and the two numbers after the strings are the first column and
 * the lowest row. The scan is finished when Build returns, so no frames are run.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "game/foundation/GameLayers.h"
#include "tests/game/match/ArenaSketch.h"

namespace velkarn::test {
namespace {

class MapScan : public ::testing::Test {
protected:
    MapScan() {
        GameLayers::Configure();
        engine.AddSystem<engine::PhysicsWorld>();
    }
    Map& Build(const ArenaSketch& sketch) {
        return *engine.Instantiate(*sketch.Template()).GetComponent<Map>();
    }
    engine::Engine engine;
};

struct ScanCase {
    const char* what;
    ArenaSketch sketch;
    // Written as column:row pairs from left to right with a space between: "2:1 4:0" is column 2
    // on row 1 and column 4 on row 0. An empty text means no column.
    const char* spawn;  // SpawnColumns of the result
};
// googletest finds this by its name and argument types and prints the case's description when a
// case fails, in place of the bytes of the struct.
void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.what;
}

class SpawnRule : public MapScan, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(SpawnRule, FindsTheSpawnColumns) {
    const ScanCase& c = GetParam();
    Map& map = Build(c.sketch);
    EXPECT_EQ(Map::instance.get(), &map);
    EXPECT_EQ(SpawnColumns(map), c.spawn) << c.what;
}

// Takes the sketch by value, so the shared kFloor stays as it is. The flag is set even for an
// empty range, which keeps "a point without children" distinct from no point at all.
ArenaSketch WithRange(ArenaSketch sketch, std::vector<float> range) {
    sketch.hasCharGenPoint = true;
    sketch.spawnRange = std::move(range);
    return sketch;
}

const ArenaSketch kFloor{{"#######"}};  // columns 0 to 6 on row 0

// On the flat floor, column 0 is taken and bars 1, then 2, 4 and 6 follow in the same way;
// dropping the ends 0 and 6 leaves "2:0 4:0". Range limits come on top of that: with 2.5 to 100,
// column 2 is refused but still bars 3, so 4 alone remains. With 2 to 4, both 2 and 4 lie on the
// limits and nothing is left.
INSTANTIATE_TEST_SUITE_P(
    Arenas, SpawnRule,
    ::testing::Values(
        // The left one of two neighbours is visited first and wins; the ends never spawn.
        ScanCase{"flat floor", kFloor, "2:0 4:0"},
        ScanCase{"a column two cells high ends at its upper cell",
                 ArenaSketch{{"  #    ", "#######"}}, "2:1 4:0"},
        // The lowest row decides first, so a higher neighbour is blocked by it.
        ScanCase{"lower rows are visited first", ArenaSketch{{"   #   ", "#######"}}, "2:0 4:0"},
        ScanCase{"a damage tile anywhere in a column removes its ground",
                 ArenaSketch{{"  x    ", "       ", "#######"}}, "3:0 5:0"},
        ScanCase{"a damage column next to the end", ArenaSketch{{"#####x"}}, "2:0"},
        ScanCase{"columns outside the range still block their neighbours",
                 WithRange(kFloor, {2.5f, 100.0f}), "4:0"},
        ScanCase{"the range is strict", WithRange(kFloor, {2.0f, 4.0f}), ""},
        ScanCase{"children in either order give the same range", WithRange(kFloor, {4.5f, 1.5f}),
                 "2:0 4:0"},
        ScanCase{"one child: the default range", WithRange(kFloor, {5.0f}), "2:0 4:0"},
        ScanCase{"a point without children: the default range", WithRange(kFloor, {}), "2:0 4:0"},
        ScanCase{"negative columns and rows", ArenaSketch{{"#######"}, -3, -5}, "-1:-5 1:-5"},
        ScanCase{"outermost columns are those of the ground, not of the range",
                 WithRange(ArenaSketch{{"#########"}}, {1.0f, 7.5f}), "2:0 4:0 6:0"},
        ScanCase{"no ground at all", ArenaSketch{{"   "}}, ""}));

TEST_F(MapScan, ArenaWithoutGroundLayerHasNoSpawnColumns) {
    ArenaSketch sketch{{"#####"}};
    // The sketch has five ground cells, but without a known ground layer none of them counts.
    sketch.groundKnown = false;
    EXPECT_TRUE(Build(sketch).maxPos.empty());
}

TEST_F(MapScan, SpawnPositionIsTheWorldCornerOfTheCell) {
    ArenaSketch sketch{{"#####"}, 0, 2};
    engine::GameObject& root = engine.Instantiate(*sketch.Template(), {10.0f, -1.0f});
    const Map& map = *root.GetComponent<Map>();
    // The key is the column within the arena, not a world coordinate. Of columns 0 to 4, column 2
    // is the one that remains.
    ASSERT_EQ(map.maxPos.count(2), 1u);
    // Column 2 with the root at x = 10 gives 12, and row 2 with the root at y = -1 gives 1.
    // Fighters are dropped at these values, so the root's offset has to be in them.
    EXPECT_FLOAT_EQ(map.maxPos.at(2).x, 12.0f);
    EXPECT_FLOAT_EQ(map.maxPos.at(2).y, 1.0f);
}

TEST_F(MapScan, RewardPointIsFound) {
    ArenaSketch sketch{{"#####"}};
    // The first arena has no reward point, and the handle stays empty instead of failing the scan.
    EXPECT_FALSE(Build(sketch).adRewardTf);
    sketch.points = {"AdReward"};
    Map& map = Build(sketch);
    ASSERT_TRUE(map.adRewardTf);
    EXPECT_EQ(map.adRewardTf->name, "AdReward");
}

TEST_F(MapScan, MarkersStandHalfACellRightOfTheCornerTaggedByTheirTile) {
    // The marker tiles lie on row 1 above the ground, in columns 0 to 3, one for each tag and one
    // that has none.
    ArenaSketch sketch{{"jfb?", "####"}, 0, 0};
    Map& map = Build(sketch);
    engine::GameObject* holes = map.holes();
    ASSERT_TRUE(holes);
    EXPECT_EQ(holes->name, "Holes");
    ASSERT_EQ(holes->transform().childCount(), 4);
    const char* tags[] = {"Jump", "JumpFall", "Back", "Untagged"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& marker = holes->transform().GetChild(i)->gameObject();
        EXPECT_EQ(marker.tag, tags[i]);
        // The column's corner plus one half: 0.5, 1.5, 2.5 and 3.5. The height is the corner's
        // own, 1, with no half added.
        EXPECT_FLOAT_EQ(marker.transform().position().x, i + 0.5f);
        EXPECT_FLOAT_EQ(marker.transform().position().y, 1.0f);
        EXPECT_EQ(marker.layer, GameLayers::Marker);
    }
    // The layer the markers were read from is switched off after the scan; the markers under Holes
    // take its place.
    EXPECT_FALSE(map.transform().Find("Jump")->gameObject().activeSelf());
}

TEST_F(MapScan, MarkerLayerMayBeNamedInLowerCaseOrBeMissing) {
    ArenaSketch lower{{"b", "#"}};
    lower.markerLayer = "jump";
    EXPECT_EQ(Build(lower).holes()->transform().childCount(), 1);

    ArenaSketch none{{"b", "#"}};
    none.markerLayer = "";
    // The Holes object is there even when no marker layer was found, so callers can go through its
    // children without a check.
    EXPECT_EQ(Build(none).holes()->transform().childCount(), 0);

    // A "Jump" object that holds no tile map is not a marker layer.
    none.points = {"Jump"};
    EXPECT_EQ(Build(none).holes()->transform().childCount(), 0);
}

}  // namespace
}  // namespace velkarn::test
