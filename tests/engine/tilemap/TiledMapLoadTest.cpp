/*
 * Checks the way from a Tiled map file to live objects. TiledMapReader parses a file into a map,
 * TiledMapTemplate wraps that map, and instantiating the template in an Engine builds a tree with
 * a grid, tilemaps, colliders and markers. Some tests read maps kept in the source tree, others
 * write small ones into a temporary asset folder. The reader is also given the asset folder,
 * because a map may name tileset files but none outside it. Failures show up as a null result and
 * a single logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/TiledMapReader.h"
#include "engine/tilemap/TiledMapTemplate.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "engine/tilemap/TilemapRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

const fs::path kFixtures = fs::path(VELKARN_SOURCE_DIR) / "tests/engine/tilemap/fixtures";

// "x,y:name" for every tile, in row-major order.
std::string Describe(const engine::Tilemap& tilemap) {
    // Every entry ends in a space, the last one too, and so do the expected texts below. The order
    // is that of cells(), lowest row first: y -4 comes before y -3.
    std::ostringstream out;
    for (const auto& [cell, tile] : tilemap.cells()) {
        out << cell.x << "," << cell.y << ":" << tile->name << " ";
    }
    return out.str();
}

std::string Describe(const engine::TiledMap::TileLayer& layer) {
    // The cells go through a throwaway Tilemap, so a layer as read and a tilemap in a built arena
    // are written out in the same order and can be held against the same text.
    engine::Engine engine;
    auto& tilemap = engine.CreateObject("probe").AddComponent<engine::Tilemap>();
    for (const auto& [cell, tile] : layer.cells) tilemap.SetTile(cell, tile);
    return Describe(tilemap);
}

// Tiled's rows 2 and 3 (counted from the top) hold the ground; the marker layer sits in a group.
const char* kGround =
    "0,-4:dirt 1,-4:dirt 2,-4:ground 3,-4:ground 4,-4:dirt 5,-4:dirt "
    "0,-3:ground 1,-3:ground 4,-3:ground 5,-3:ground ";
// Rows count down from the top while y counts up, so row r lands at y = -1 - r: these two tiles
// come from row 1, at y -2, and the ground's rows 2 and 3 land at -3 and -4.
const char* kJump = "1,-2:jump 5,-2:lava ";

class SavedByTiled : public testing::TestWithParam<const char*> {};

TEST_P(SavedByTiled, EveryEncodingAndLayoutLoadsTheSameCells) {
    LogCapture log;
    auto map = engine::TiledMapReader::Read(kFixtures / GetParam(), kFixtures);
    ASSERT_TRUE(map) << (log.errors.empty() ? "" : log.errors.front());
    EXPECT_TRUE(log.errors.empty());
    ASSERT_EQ(map->tileLayers.size(), 2u);
    EXPECT_EQ(map->tileLayers[0].name, "Ground");
    EXPECT_EQ(Describe(map->tileLayers[0]), kGround);
    EXPECT_EQ(map->tileLayers[1].name, "Jump");
    EXPECT_EQ(Describe(map->tileLayers[1]), kJump);
    EXPECT_EQ(map->tileLayers[0].properties.GetString("layer"), "Ground");
    EXPECT_TRUE(map->tileLayers[0].properties.GetBool("collider"));
}

// The files hold the same cells saved in different ways, so one kGround and one kJump serve them
// all, and a single failing name points at one encoding or layout.
INSTANTIATE_TEST_SUITE_P(Fixtures, SavedByTiled,
                         testing::Values("fixed-csv.tmj", "fixed-base64.tmj", "fixed-zlib.tmj",
                                         "fixed-gzip.tmj", "infinite-csv.tmj", "infinite-zlib.tmj",
                                         "infinite-gzip.tmj", "fixed-embedded.tmj"));

TEST(TiledMapTemplateTest, InstantiatingBuildsTheArenaTree) {
    auto tpl = engine::TiledMapTemplate::Load(kFixtures / "fixed-csv.tmj", kFixtures);
    ASSERT_TRUE(tpl);
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsWorld>();
    LogCapture log;  // the fixture's physics layer is not named here
    // With the root at (10, 5), the positions below are the map's own plus that offset: the corner
    // of cell (0, -4) is at (10 + 0, 5 - 4) = (10, 1), and CharGenPoint, 3 to the right and 2
    // down, is at (13, 3).
    auto& root = engine.Instantiate(*tpl, {10.0f, 5.0f});
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(root.name, "fixed-csv");
    ASSERT_TRUE(root.GetComponent<engine::Grid>());

    std::vector<std::string> names;
    for (auto* child : root.transform().children()) names.push_back(child->gameObject().name);
    // Left and Right are missing from this list because they hang under CharGenPoint and not under
    // the root.
    EXPECT_EQ(names, (std::vector<std::string>{"Ground", "Jump", "CharGenPoint", "AdReward"}));

    auto* ground = root.transform().Find("Ground");
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->gameObject().tag, "Ground");
    auto* tilemap = ground->gameObject().GetComponent<engine::Tilemap>();
    ASSERT_TRUE(tilemap);
    EXPECT_EQ(Describe(*tilemap), kGround);
    EXPECT_EQ(tilemap->properties.GetString("tag"), "Ground");
    // The bottom-left ground cell's corner, moved with the arena.
    EXPECT_EQ(tilemap->CellToWorld({0, -4}), (Vec2{10.0f, 1.0f}));
    EXPECT_EQ(root.transform().Find("Jump")->gameObject().tag, "Untagged");

    // Points keep their pixel positions in cells, y flipped; children in file order.
    auto* spawn = engine.Find("CharGenPoint");
    ASSERT_TRUE(spawn);
    EXPECT_EQ(spawn->transform().position(), (Vec2{13.0f, 3.0f}));
    ASSERT_EQ(spawn->transform().childCount(), 2);
    EXPECT_EQ(spawn->transform().GetChild(0)->gameObject().name, "Left");
    // Positions are in world terms, not relative to the parent: Left is half a cell from the root
    // at x 10, though its parent is at x 13.
    EXPECT_EQ(spawn->transform().GetChild(0)->position(), (Vec2{10.5f, 3.0f}));
    EXPECT_EQ(spawn->transform().GetChild(1)->gameObject().name, "Right");
    EXPECT_EQ(spawn->transform().GetChild(1)->position(), (Vec2{15.0f, 3.5f}));
    EXPECT_EQ(engine.Find("AdReward")->transform().position(), (Vec2{12.5f, 4.0f}));

    // Every instance gets its own tiles.
    tilemap->SetTile({0, -4}, nullptr);
    // The tile was cleared in the first arena only. If instances shared their cells with the
    // template, it would be missing here too.
    auto& second = engine.Instantiate(*tpl);
    EXPECT_TRUE(
        second.transform().Find("Ground")->gameObject().GetComponent<engine::Tilemap>()->HasTile(
            {0, -4}));
}

// Writes small maps into an asset folder of their own.
class MapFolder : public velkarn::test::TempDir {
public:
    MapFolder() : TempDir("tilemap-test") {
        fs::create_directories(root() / "maps");
        fs::create_directories(root() / "tilesets");
    }
    // The asset folder is one level down, which leaves room beside it for a file that maps must
    // not reach.
    fs::path root() const { return path() / "assets"; }
};

// A 2x1 map around one tile layer; the tileset holds the tile ids 0 and 1 ("a", "b").
std::string MapJson(const std::string& layer, const std::string& tilesets = "",
                    const std::string& extraLayers = "") {
    // A gid is the tileset's firstgid plus the tile's id, and 0 is an empty cell, so with firstgid
    // 1 the default set gives "a" the gid 1 and "b" the gid 2.
    std::string sets = tilesets.empty() ? R"({"firstgid":1,"name":"t","tilecount":2,"tiles":[
                                 {"id":0,"image":"a.png","properties":[{"name":"name","type":"string","value":"a"}]},
                                 {"id":1,"image":"b.png","properties":[{"name":"name","type":"string","value":"b"}]}]})"
                                        : tilesets;
    // extraLayers is joined on with no separator, so it has to bring its own leading comma, as
    // Objects does.
    return R"({"type":"map","orientation":"orthogonal","infinite":false,"width":2,"height":1,
               "tilewidth":16,"tileheight":16,"tilesets":[)" +
           sets + R"(],"layers":[)" + layer + extraLayers + "]}";
}

// fields must not be empty, as a comma already stands before it.
std::string TileLayer(const std::string& fields) {
    return R"({"type":"tilelayer","name":"L","width":2,"height":1,)" + fields + "}";
}

std::string Objects(const std::string& objects) {
    return R"(,{"type":"objectgroup","name":"O","objects":[)" + objects + "]}";
}

TEST(TiledMapReaderTest, TilesetsAndFlagsResolveGids) {
    MapFolder folder;
    // Of the ids 0 to 3 only 2 is listed, so id 3 exists but has no name.
    folder.Write("assets/tilesets/grid.tsj",
                 R"({"type":"tileset","name":"grid","image":"grid.png","tilecount":4,
                     "tiles":[{"id":2,"properties":[{"name":"name","type":"string","value":"c"}]}]})");
    // Flip bits on the gid of "b", and an image tileset in its own file whose unlisted tiles
    // have no name.
    auto file = folder.Write("assets/maps/ok.tmj",
                             MapJson(TileLayer(R"("data":[3221225474, 6])"),
                                     R"({"firstgid":1,"name":"t","tilecount":2,"tiles":[
                                         {"id":1,"image":"b.png","properties":[{"name":"name","value":"b"}]}]},
                                        {"firstgid":3,"source":"../tilesets/grid.tsj"})"));
    LogCapture log;
    auto map = engine::TiledMapReader::Read(file, folder.root());
    ASSERT_TRUE(map) << (log.errors.empty() ? "" : log.errors.front());
    // 3221225474 is 2^31 + 2^30 + 2: with the two flip bits cleared it is gid 2, which is id 1 of
    // the first set, "b". Gid 6 less the second set's firstgid 3 is id 3, the nameless one, hence
    // nothing between the last colon and the space.
    EXPECT_EQ(Describe(map->tileLayers.at(0)), "0,-1:b 1,-1: ");
}

TEST(TiledMapReaderTest, AHiddenGroupHidesItsLayersFromDrawing) {
    MapFolder folder;
    auto file = folder.Write("assets/maps/hidden.tmj",
                             MapJson(TileLayer(R"("data":[1,0])"), "",
                                     R"(,{"type":"group","name":"G","visible":false,"layers":[)" +
                                         TileLayer(R"("data":[0,2],"visible":true)") + "]}"));
    auto map = engine::TiledMapReader::Read(file, folder.root());
    ASSERT_TRUE(map);
    ASSERT_EQ(map->tileLayers.size(), 2u);
    EXPECT_TRUE(map->tileLayers[0].visible);
    EXPECT_FALSE(map->tileLayers[1].visible);

    engine::Engine engine;
    auto& root = engine.Instantiate(*engine::TiledMapTemplate::FromMap(map));
    // Hiding leaves out only the renderer: the second layer still has its object in the tree,
    // where GetChild(1) finds it.
    EXPECT_TRUE(root.transform().GetChild(0)->gameObject().GetComponent<engine::TilemapRenderer>());
    EXPECT_FALSE(
        root.transform().GetChild(1)->gameObject().GetComponent<engine::TilemapRenderer>());
}

struct BadMap {
    const char* label;
    std::string json;
    const char* fault;  // part of the logged message
};

TEST(TiledMapReaderTest, MalformedMapsLogOneErrorAndYieldNoTemplate) {
    MapFolder folder;
    // A well-formed tileset, so its refusal must come from where it lies: beside the asset folder
    // and not in it.
    folder.Write("outside.tsj", R"({"type":"tileset","name":"o","tilecount":1,"image":"o.png"})");
    // Cut off inside the first entry of tiles, which is why the expected message names tiles[0].
    folder.Write("assets/tilesets/broken.tsj", "{\"tiles\": [");
    // Good data for the default tileset, gids 1 and 2 in two cells, for cases whose fault lies
    // elsewhere.
    const std::string data = R"("data":[1,2])";
    // Some faults rest on arithmetic. The default set covers gids 1 and 2, so gid 3 is the first
    // past it, while a set starting at 5 leaves gid 1 below. Two cells of 4 bytes make the
    // expected 8. A chunk's x of 2^63 - 1 plus its width of 2 would overflow 64 bits, as would x 1
    // plus a width of 2^63 - 1. 1e300 fits a double but not a float; 1e400 does not fit a double
    // either and fails in parsing, so its path lacks the ("L").
    const BadMap cases[] = {
        {"bad json", "{\"layers\": [", "not valid JSON"},
        {"not a map", R"({"type":"tileset"})", "type is not \"map\""},
        {"isometric", R"({"orientation":"isometric","tilewidth":1,"tileheight":1,"layers":[]})",
         "orthogonal"},
        {"no layers", R"({"tilewidth":16,"tileheight":16})", "layers is missing"},
        {"missing layer data", MapJson(TileLayer(R"("encoding":"csv")")), "has no tile data"},
        {"chunk without data",
         MapJson(TileLayer(R"("chunks":[{"x":0,"y":0,"width":2,"height":1}])")),
         "layers[0] (\"L\").chunks[0].data is missing"},
        {"too few cells", MapJson(TileLayer(R"("data":[1])")), "expected 2"},
        {"not a gid", MapJson(TileLayer(R"("data":[1,-3])")), "not a gid"},
        {"gid out of range", MapJson(TileLayer(R"("data":[1,3])")), "gid 3"},
        {"gid below every tileset",
         MapJson(TileLayer(data), R"({"firstgid":5,"name":"t","tilecount":1,"image":"t.png"})"),
         "gid 1"},
        {"unknown tileset", MapJson(TileLayer(data), R"({"firstgid":1,"source":"nope.tsj"})"),
         "tilesets[0].source 'nope.tsj': no such file"},
        {"escaping tileset path",
         MapJson(TileLayer(data), R"({"firstgid":1,"source":"../../outside.tsj"})"),
         "outside the asset folder"},
        {"broken tileset file",
         MapJson(TileLayer(data), R"({"firstgid":1,"source":"../tilesets/broken.tsj"})"),
         "names '../tilesets/broken.tsj', where tiles[0] is not valid JSON"},
        {"bad base64", MapJson(TileLayer(R"("encoding":"base64","data":"AQAA*AAA")")),
         "bad base64"},
        {"short base64", MapJson(TileLayer(R"("encoding":"base64","data":"AQAAAA==")")),
         "expected 8"},
        {"bad zlib",
         MapJson(TileLayer(R"("encoding":"base64","compression":"zlib","data":"AQAAAAIAAAA=")")),
         "bad zlib"},
        {"bad gzip",
         MapJson(TileLayer(
             R"("encoding":"base64","compression":"gzip","data":"eJxjZGBgYAAAAA8AAw==")")),
         "bad gzip"},
        {"unsupported compression",
         MapJson(TileLayer(R"("encoding":"base64","compression":"zstd","data":"AQAAAAIAAAA=")")),
         "unsupported tile data compression 'zstd'"},
        {"text data without base64", MapJson(TileLayer(R"("data":"1,2")")), "not base64"},
        {"collider as text",
         MapJson(TileLayer(data +
                           R"(,"properties":[{"name":"collider","type":"string","value":"yes"}])")),
         "layers[0] (\"L\").properties 'collider' must be a bool"},
        {"unknown parent",
         MapJson(
             TileLayer(data), "",
             Objects(
                 R"({"name":"Left","x":0,"y":0,"properties":[{"name":"parent","value":"Nobody"}]})")),
         "parent 'Nobody'"},
        {"parent loop",
         MapJson(TileLayer(data), "",
                 Objects(R"({"name":"A","x":0,"y":0,"properties":[{"name":"parent","value":"B"}]},
                            {"name":"B","x":0,"y":0,"properties":[{"name":"parent","value":"A"}]})")),
         "own ancestor"},
        // A point's pixels beyond a float's reach would put it at infinity.
        {"point beyond a float's reach",
         MapJson(TileLayer(data), "", Objects(R"({"name":"A","x":1e300,"y":0})")),
         "objects[0] (\"A\").x"},
        {"point far below",
         MapJson(TileLayer(data), "", Objects(R"({"name":"A","x":0,"y":-1e40})")),
         "objects[0] (\"A\").y"},
        {"number too large for a double", MapJson(TileLayer(data + R"(,"x":1e400)")),
         "layers[0].x is not valid JSON (number overflow"},
        // Chunks at the 64-bit limits must not overflow the distance check.
        {"chunk at the largest x",
         MapJson(TileLayer(
             R"("chunks":[{"x":9223372036854775807,"y":0,"width":2,"height":1,"data":[1,2]}])")),
         "too far from the origin"},
        {"chunk at the smallest y",
         MapJson(TileLayer(
             R"("chunks":[{"x":0,"y":-9223372036854775808,"width":2,"height":1,"data":[1,2]}])")),
         "too far from the origin"},
        {"chunk of the largest width",
         MapJson(TileLayer(
             R"("chunks":[{"x":1,"y":0,"width":9223372036854775807,"height":1,"data":[1,2]}])")),
         "too far from the origin"},
        {"unknown layer type", MapJson(R"({"type":"hexlayer","name":"H"})"),
         "layers[0] (\"H\").type is unknown"},
    };
    for (const BadMap& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case writes over the same file but gets a new log, so the count of one belongs to
        // this case alone.
        auto file = folder.Write("assets/maps/bad.tmj", c.json);
        LogCapture log;
        EXPECT_EQ(engine::TiledMapTemplate::Load(file, folder.root()), nullptr);
        // One fault gives one error even when it lies in a tileset file: that case names bad.tmj
        // and the broken file in the same message.
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("bad.tmj"), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find(c.fault), std::string::npos) << log.errors[0];
    }

    // A file that is not there ends the same way as a broken one: no template, and one error with
    // its name.
    LogCapture log;
    EXPECT_EQ(engine::TiledMapTemplate::Load(folder.root() / "maps/none.tmj", folder.root()),
              nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("none.tmj"), std::string::npos);
}

}  // namespace

namespace {

// The test arena as the game loads it: by name through the asset folder.
TEST(ArenaAssetTest, LabLoadsByNameWithItsZonesMarkersAndSpawnPoints) {
    const fs::path assets = fs::path(VELKARN_SOURCE_DIR) / "assets";
    // Both this call and the next come before LoadTemplate: the root tells where Mapnew/Lab lies,
    // and the registered loader turns the file found there into a template.
    engine::Resources::SetRoot(assets);
    engine::TiledMapTemplate::RegisterLoader();
    LogCapture log;
    auto tpl = engine::Resources::LoadTemplate("Mapnew/Lab");
    ASSERT_TRUE(tpl) << (log.errors.empty() ? "" : log.errors.front());
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsWorld>();
    auto& arena = engine.Instantiate(*tpl);

    struct Layer {
        const char* name;
        const char* tag;
        // The distinct names in the layer, matched exactly, so a stray tile, even a nameless one,
        // fails as surely as a missing one.
        std::set<std::string> tiles;
    };
    const Layer layers[] = {
        {"Ground", "Ground", {"ground", "ground_top", "dirt"}},
        {"DamageOverTime", "DamageOverTime", {"lava"}},
        {"Die", "Die", {"spikes"}},
        {"Jump", "Untagged", {"jump", "jump_fall", "back"}},
    };
    for (const Layer& expected : layers) {
        SCOPED_TRACE(expected.name);
        auto* t = arena.transform().Find(expected.name);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->gameObject().tag, expected.tag);
        auto* tilemap = t->gameObject().GetComponent<engine::Tilemap>();
        ASSERT_TRUE(tilemap);
        std::set<std::string> names;
        for (const auto& [cell, tile] : tilemap->cells()) names.insert(tile->name);
        EXPECT_EQ(names, expected.tiles);
        // Every drawn tile has its sprite.
        for (const std::string& name : names) {
            EXPECT_TRUE(fs::exists(assets / "tiles" / (name + ".json"))) << name;
        }
        // Both sides must agree: the first three layers have a collider and Jump has none.
        EXPECT_EQ(t->gameObject().GetComponent<engine::TilemapCollider>() != nullptr,
                  std::string(expected.name) != "Jump");
    }
    auto* ground = arena.transform().Find("Ground")->gameObject().GetComponent<engine::Tilemap>();
    EXPECT_EQ(ground->cellBounds(), (engine::BoundsInt{0, -12, 40, -3}));

    auto* spawn = engine.Find("CharGenPoint");
    ASSERT_TRUE(spawn);
    ASSERT_EQ(spawn->transform().childCount(), 2);
    // The two spawn points lie evenly about x 20, halfway between the ground's bounds of 0 and 40:
    // (2.5 + 37.5) / 2 = 20.
    EXPECT_FLOAT_EQ(spawn->transform().GetChild(0)->position().x, 2.5f);
    EXPECT_FLOAT_EQ(spawn->transform().GetChild(1)->position().x, 37.5f);
    EXPECT_TRUE(engine.Find("AdReward"));
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
