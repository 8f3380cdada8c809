/*
 * Checks the survey that reads a Tiled arena map and reports spawn columns, reward place, camera
 * box, marker counts and damage columns. Small helpers build the maps as JSON, the fixture writes
 * the text to a temporary folder, and ArenaSurvey::OfFile reads it back, so parsing is tested
 * along with the numbers. The same ground is drawn on an infinite and on a fixed map, which shifts
 * its columns. The rule for a playable arena is then tried on surveys made by hand, and at the end
 * on the arenas in the assets folder.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/Resources.h"
#include "game/scenes/ArenaSurvey.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace velkarn::test {
namespace {

using nlohmann::json;

// The arena tileset's names, embedded: 1 ground, 2 lava, 3 jump, 4 jump_fall, 5 back.
json Tileset() {
    json tiles = json::array();
    const char* names[] = {"ground", "lava", "jump", "jump_fall", "back"};
    // Ids in the tileset start at 0, while cells add firstgid, which is 1. Ground is therefore id
    // 0 here but 1 in a layer, where 0 means an empty cell.
    for (int id = 0; id < 5; ++id) {
        tiles.push_back(
            {{"id", id},
             {"properties", {{{"name", "name"}, {"type", "string"}, {"value", names[id]}}}}});
    }
    return {{"firstgid", 1},   {"name", "arena"},  {"tilecount", 5},
            {"tilewidth", 64}, {"tileheight", 64}, {"tiles", tiles}};
}

// A tile layer drawn as text, top row first: '#' ground, 'x' lava, 'j', 'f', 'b' markers.
// On an infinite map the drawing is one chunk whose top-left cell is Tiled's (x0, y0).
json Layer(const char* name, const std::vector<std::string>& rows, bool infinite, int x0, int y0) {
    // The first row sets the width, so there must be at least one row and all of them must be
    // equally long.
    int width = static_cast<int>(rows.front().size());
    int height = static_cast<int>(rows.size());
    json data = json::array();
    for (const auto& row : rows) {
        // The position in "#xjfb" plus one is the cell number: '#' gives 1 and 'b' gives 5. For a
        // space, find returns npos, and adding one wraps it to 0, the empty cell.
        for (char c : row)
            data.push_back(
                std::string("#xjfb").find(c) + 1 == 0 ? 0 : std::string("#xjfb").find(c) + 1);
    }
    json layer = {{"name", name}, {"type", "tilelayer"}, {"visible", true}, {"opacity", 1}};
    if (infinite) {
        layer["chunks"] = json::array(
            {{{"x", x0}, {"y", y0}, {"width", width}, {"height", height}, {"data", data}}});
    } else {
        layer["width"] = width;
        layer["height"] = height;
        layer["data"] = data;
    }
    return layer;
}

// Positions are in pixels with y growing downwards, while the survey counts cells with y growing
// upwards: a point at (32, 64) comes out as (0.5, -1.0).
json Point(const char* name, double px, double py, const char* parent = nullptr) {
    json point = {{"name", name}, {"point", true}, {"x", px}, {"y", py}};
    if (parent) point["properties"] = {{{"name", "parent"}, {"type", "string"}, {"value", parent}}};
    return point;
}

std::string MapText(json layers, bool infinite) {
    return json{{"type", "map"},        {"orientation", "orthogonal"},
                {"infinite", infinite}, {"tilewidth", 64},
                {"tileheight", 64},     {"tilesets", {Tileset()}},
                {"layers", layers}}
        .dump();
}

class Survey : public ::testing::Test {
protected:
    // An ASSERT cannot be used in a function that returns a value, so a failed read is reported
    // with the first logged error and an empty survey goes back to the test.
    ArenaSurvey Of(const std::string& text) {
        auto file = folder.Write("arena.tmj", text);
        auto survey = ArenaSurvey::OfFile(file, {folder.path()});
        EXPECT_TRUE(survey) << (log.errors.empty() ? "" : log.errors.front());
        return survey.value_or(ArenaSurvey{});
    }
    TempDir folder;
    LogCapture log;
};

// The same arena drawn on both kinds of map: rows 0 to 2 of Tiled, columns -3 to 3 on the
// infinite one and 0 to 6 on the fixed one.
const std::vector<std::string> kGround = {"       ", "   #   ", "#######"};
// The lava is at index 5, which is column 2 on the infinite map, since -3 + 5 = 2.
const std::vector<std::string> kDamage = {"     x ", "       ", "       "};
const std::vector<std::string> kMarkers = {"       ", "j f  bb", "       "};

TEST_F(Survey, InfiniteMapCentredOnTheOrigin) {
    json layers = {
        Layer("Ground", kGround, true, -3, 0),
        Layer("DamageOverTime", kDamage, true, -3, 0),
        Layer("Jump", kMarkers, true, -3, 0),
        {{"name", "Points"},
         {"type", "objectgroup"},
         {"objects",
          {Point("CharGenPoint", 0, 0), Point("High", 64 * 3.5, 0, "CharGenPoint"),
           Point("Low", 64 * -2.5, 0, "CharGenPoint"), Point("AdReward", 32, 64),
           Point("CameraMin", 64 * -20, 64 * 10), Point("CameraMax", 64 * 20, 64 * -10)}}}};
    // ToJson keeps its keys in order. The copy into a plain json drops that order for the
    // comparison, and the last check looks at the start of the dumped text instead.
    auto ordered = Of(MapText(layers, true)).ToJson();
    json got = ordered;
    // Ground row is Tiled's row 2, grid row -3; column 2 holds lava so 1 and 3 are free.
    json expected =
        json::parse(R"({"spawn":[{"column":-1,"x":-1.0,"y":-3.0},{"column":1,"x":1.0,"y":-3.0}],
        "reward":[0.5,-1.0],"cameraMin":[-20.0,-10.0],"cameraMax":[20.0,10.0],
        "markers":{"Jump":1,"JumpFall":1,"Back":2},"damageColumns":[2]})");
    EXPECT_EQ(got, expected);
    EXPECT_EQ(ordered.dump().rfind(R"({"spawn":[)", 0), 0u) << "keys keep the documented order";
}

TEST_F(Survey, FixedMapWithoutPointsUsesDefaults) {
    json layers = {Layer("Ground", kGround, false, 0, 0)};
    ArenaSurvey survey = Of(MapText(layers, false));
    json got = survey.ToJson();
    // Range -100..100, the ends 0 and 6 dropped; the tile box is the camera's.
    EXPECT_EQ(got["spawn"],
              json::parse(R"([{"column":2,"x":2.0,"y":-3.0},{"column":4,"x":4.0,"y":-3.0}])"));
    // Without a Points layer there is no place for the reward, and the survey writes null.
    EXPECT_EQ(got["reward"], nullptr);
    // The ground fills columns 0 to 6 in Tiled's rows 1 and 2, so the box runs from x 0 to 7 and
    // from y -3 up to -1.
    EXPECT_EQ(got["cameraMin"], json::parse("[0.0,-3.0]"));
    EXPECT_EQ(got["cameraMax"], json::parse("[7.0,-1.0]"));
    EXPECT_EQ(got["markers"], json::parse(R"({"Jump":0,"JumpFall":0,"Back":0})"));
}

// The JSON is cut off before its closing brace. That must give no survey and exactly one error,
// which names the file.
TEST_F(Survey, ABrokenFileIsNoSurvey) {
    auto file = folder.Write("arena.tmj", "{\"type\":\"map\"");
    EXPECT_FALSE(ArenaSurvey::OfFile(file, {folder.path()}));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors.front().find("arena.tmj"), std::string::npos);
}

// Sets only what the rule is tried on, the spawn columns and the upper camera corner; the other
// fields keep their defaults.
ArenaSurvey WithColumns(std::vector<int> columns, engine::Vec2 box = {30.0f, 14.0f}) {
    ArenaSurvey survey;
    for (int c : columns) survey.spawn.push_back({c, {static_cast<float>(c), 0.0f}});
    survey.cameraMax = box;
    return survey;
}

// Columns up to 4 from the centre count as the middle in these cases, and 5 does not: {-4, 0, 2,
// 4, 20} has four of them, {-3, -1, 1, 5, 7} only three.
TEST(ArenaRule, FourColumnsNearTheMiddleAndAViewSizedCamera) {
    EXPECT_TRUE(WithColumns({-3, -1, 1, 3}).Problems().empty());
    EXPECT_TRUE(WithColumns({-4, 0, 2, 4, 20}).Problems().empty());
    // Three AI fighters could take all of the middle ones.
    EXPECT_EQ(WithColumns({-3, -1, 1, 5, 7}).Problems().size(), 1u);
    EXPECT_EQ(WithColumns({-5, -3, 1, 3, 5}).Problems().size(), 1u);
    // Too few for four fighters at all.
    EXPECT_EQ(WithColumns({-1, 1, 3}).Problems().size(), 2u);
    // Each camera box is too small in one direction only, so width and height are shown to be
    // checked separately.
    EXPECT_EQ(WithColumns({-3, -1, 1, 3}, {20.0f, 14.0f}).Problems().size(), 1u);
    EXPECT_EQ(WithColumns({-3, -1, 1, 3}, {30.0f, 10.0f}).Problems().size(), 1u);
}

TEST(ShippedArenas, EveryArenaMeetsTheRule) {
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    auto arenas = ArenaSurvey::ShippedArenas();
    if (arenas.empty()) GTEST_SKIP() << "no arena files yet";
    for (const std::string& name : arenas) {
        auto survey = ArenaSurvey::OfFile(engine::Resources::Resolve(name, {".tmj"}).value(),
                                          {VELKARN_SOURCE_DIR "/assets"});
        ASSERT_TRUE(survey) << name;
        // Every problem is added as its own failure, so one run lists them all; only a map that
        // cannot be read stops the loop.
        for (const std::string& problem : survey->Problems())
            ADD_FAILURE() << name << ": " << problem;
    }
}

}  // namespace
}  // namespace velkarn::test
