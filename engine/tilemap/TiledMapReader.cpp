/*
 * Reads a Tiled JSON map into a TiledMap. Tilesets are loaded and sorted first, because each
 * cell's gid is resolved against them while the layers are walked; groups are flattened on the
 * way, and tiles and objects are converted to grid coordinates. Parent names are turned into
 * indices only after the last layer, since a point may name a parent that stands later in the
 * file. Problems travel as JsonError exceptions, and bad tile data is caught as MapFormatError and
 * reported through the block it came from.
 */
#include "engine/tilemap/TiledMapReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/JsonReader.h"
#include "engine/tilemap/TileData.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The top bits of a gid flip or rotate the tile (horizontal, vertical, diagonal, hexagonal).
constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;

std::string Quote(std::string_view s) {
    std::string out(1, '\'');
    out.append(s);
    out.push_back('\'');
    return out;
}

// The declared type decides how a value is stored; without one the JSON type does. A name listed
// twice keeps its last value, because Set overwrites.
MapProperties ReadProperties(JsonReader& owner) {
    MapProperties properties;
    const json* list = owner.List("properties");
    if (!list) return properties;
    for (std::size_t i = 0; i < list->size(); ++i) {
        JsonReader p((*list)[i], ItemPath(owner.PathOf("properties"), i));
        std::string name = p.String("name", "");
        p.Label(name);
        std::string type = p.String("type", "");
        const json& value = p.Require("value");
        // The order of the branches matters for untyped values: is_number is true for integers
        // too, so the integer test must come before the float one. An untyped 3 is stored as int,
        // 3.5 as a floating-point value.
        if (type == "bool" || (type.empty() && value.is_boolean())) {
            properties.Set(name, p.Bool("value", false));
        } else if (type == "int" || type == "object" ||
                   (type.empty() && value.is_number_integer())) {
            properties.Set(name, p.RequiredInteger<int>("value"));
        } else if (type == "float" || (type.empty() && value.is_number())) {
            properties.Set(name, p.RequiredNumber("value"));
        } else if (value.is_string()) {
            // string, color and file properties are all text.
            properties.Set(name, value.get<std::string>());
        }
        // Class properties hold nested members that no arena uses.
    }
    return properties;
}

// A property the engine itself reads must have the type it is read as, or the map would
// silently lose its collider or tag.
void ExpectType(const MapProperties& properties, const char* name, bool wantBool,
                const JsonReader& owner) {
    // A missing property is fine: whoever reads it later gets the getter's fallback.
    const MapProperties::Value* v = properties.Find(name);
    if (!v) return;
    bool ok = wantBool ? std::holds_alternative<bool>(*v) : std::holds_alternative<std::string>(*v);
    if (!ok) {
        owner.Fail("properties",
                   "'" + std::string(name) + "' must be " + (wantBool ? "a bool" : "text"));
    }
}

// Resolves ".." and symbolic links as far as the path exists, so a missing file still yields a
// path that can be compared and named in an error.
fs::path Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical;
}

// Compares whole path components rather than characters, so /assets/maps2 is not inside
// /assets/maps. The path is inside when the root runs out first or both end together; both sides
// must be in the same canonical form.
bool IsInside(const fs::path& path, const fs::path& root) {
    auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

// One tileset's slice of the map's gid range. Tiles are keyed by local id, which is the gid minus
// firstGid.
struct Tileset {
    std::uint32_t firstGid = 1;
    std::uint32_t tileCount = 0;
    std::string name;
    std::map<std::uint32_t, TilePtr> tiles;
    // An image tileset holds every id below its tile count, listed or not; a collection of
    // images holds only the tiles it lists.
    TilePtr unlisted;

    // Tells whether an id exists. In an image tileset of 4 tiles that lists only id 2, id 2 gives
    // its own tile, id 1 the unlisted one and id 4 null. A listed id is accepted without looking
    // at tileCount.
    const Tile* Lookup(std::uint32_t localId) const {
        auto it = tiles.find(localId);
        if (it != tiles.end()) return it->second.get();
        return unlisted && localId < tileCount ? unlisted.get() : nullptr;
    }
    // Does not check the range, so call it only for an id that Lookup has found; otherwise an id
    // past the end would get the unlisted tile.
    TilePtr Share(std::uint32_t localId) const {
        auto it = tiles.find(localId);
        return it != tiles.end() ? it->second : unlisted;
    }
};

// Holds the state of reading one map. Read is meant to run once per object, since tilesets_ is
// appended to and not cleared.
class Reader {
public:
    Reader(fs::path file, std::vector<fs::path> tilesetRoots)
        : file_(std::move(file)), roots_(std::move(tilesetRoots)) {}

    std::shared_ptr<TiledMap> Read() {
        const json doc = ReadJsonFile(file_);
        JsonReader map(doc, "");
        if (map.String("type", "map") != "map")
            map.Fail("type", "is not \"map\": this is no Tiled map");
        std::string orientation = map.String("orientation", "orthogonal");
        if (orientation != "orthogonal") {
            map.Fail("orientation", "is " + orientation + "; only orthogonal maps load");
        }
        // At least 1, because ReadObjects divides pixel positions by these sizes.
        tileWidth_ = map.RequiredInteger<long long>("tilewidth", 1);
        tileHeight_ = map.RequiredInteger<long long>("tileheight", 1);
        if (const json* sets = map.List("tilesets")) {
            for (std::size_t i = 0; i < sets->size(); ++i) {
                JsonReader ref((*sets)[i], ItemPath("tilesets", i));
                ReadTileset(ref);
            }
        }
        // TileFor takes the last tileset that starts at or below a gid, which is the right one
        // only in ascending order. This must happen before any layer is read.
        std::sort(tilesets_.begin(), tilesets_.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });

        // The layer readers append to map_, so it has to exist before ReadLayers runs.
        map_ = std::make_shared<TiledMap>();
        map_->name = file_.stem().string();
        map_->properties = ReadProperties(map);
        ReadLayers(map.RequiredList("layers"), "layers", true);
        ResolveParents();
        return map_;
    }

private:
    // An entry without a source is the tileset itself; otherwise it points to a file. The first
    // gid comes from the map's entry in both cases, since it depends on the map and not on the
    // tileset.
    void ReadTileset(JsonReader& ref) {
        const auto firstGid = ref.RequiredInteger<std::uint32_t>("firstgid", 1, kGidMask);
        std::string source = ref.String("source", "");
        if (source.empty()) {
            AddTileset(ref, firstGid);
            return;
        }
        // The source is relative to the map's folder. It is made canonical before the folder test,
        // so that "../" steps and links are judged by where they lead.
        fs::path path = Canonical(file_.parent_path() / source);
        bool allowed = std::any_of(roots_.begin(), roots_.end(),
                                   [&path](const fs::path& root) { return IsInside(path, root); });
        if (!allowed) {
            ref.Fail("source",
                     Quote(source) + (roots_.size() == 1
                                          ? " lies outside the asset folder"
                                          : " lies outside every folder a tileset may come from"));
        }
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) ref.Fail("source", Quote(source) + ": no such file");
        // Problems inside the tileset's own file are told as problems of that file.
        try {
            const json doc = ReadJsonFile(path);
            JsonReader set(doc, "");
            if (set.String("type", "tileset") != "tileset") set.Fail("type", "is not \"tileset\"");
            AddTileset(set, firstGid);
        } catch (const JsonError& e) {
            ref.Fail("source", "names " + Quote(source) + ", where " + e.what());
        }
    }

    // Serves embedded tilesets and tileset files alike; doc is whichever object holds the tile
    // list.
    void AddTileset(JsonReader& doc, std::uint32_t firstGid) {
        Tileset set;
        set.firstGid = firstGid;
        set.name = doc.String("name", "");
        set.tileCount = doc.Integer<std::uint32_t>("tilecount", 0, 0, kGidMask);
        // All unlisted ids of the tileset share this one tile, without name or properties. It
        // stays null for a collection of images, and then Lookup refuses ids that are not listed.
        if (doc.Find("image")) set.unlisted = std::make_shared<const Tile>();
        if (const json* tiles = doc.List("tiles")) {
            for (std::size_t i = 0; i < tiles->size(); ++i) {
                JsonReader t((*tiles)[i], ItemPath(doc.PathOf("tiles"), i));
                const auto id = t.RequiredInteger<std::uint32_t>("id", 0, kGidMask);
                Tile tile;
                tile.properties = ReadProperties(t);
                ExpectType(tile.properties, "name", false, t);
                // The tile's name is its custom property "name", empty if there is none;
                // ExpectType has already refused one that is not text.
                tile.name = tile.properties.GetString("name");
                set.tiles[id] = std::make_shared<const Tile>(tile);
            }
        }
        tilesets_.push_back(std::move(set));
    }

    // Resolves a gid whose flag bits are already masked off; 0 stays empty.
    TilePtr TileFor(std::uint32_t gid, const JsonReader& layer) const {
        const Tileset* owner = nullptr;
        // With tilesets starting at 1 and 101, gid 150 belongs to the second as local id 49 and
        // gid 100 to the first as local id 99. A gid in a gap between two tilesets also picks the
        // lower one, and the Lookup below then rejects it.
        for (const Tileset& set : tilesets_) {
            if (set.firstGid <= gid) owner = &set;
        }
        if (!owner || !owner->Lookup(gid - owner->firstGid)) {
            layer.Fail("data", "uses gid " + std::to_string(gid) +
                                   ", which is out of range of the map's tilesets");
        }
        return owner->Share(gid - owner->firstGid);
    }

    // Calls itself for groups, so nested layers are appended in file order. A layer is visible
    // only if it and every group around it are. Hidden tile layers are still read and only
    // flagged, objects ignore visibility, and image layers are skipped.
    void ReadLayers(const json& layers, const std::string& path, bool groupVisible) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            JsonReader layer(layers[i], ItemPath(path, i));
            std::string name = layer.String("name", "");
            layer.Label(name);
            std::string type = layer.String("type", "");
            bool visible = groupVisible && layer.Bool("visible", true);
            if (type == "tilelayer") {
                ReadTileLayer(layer, name, visible);
            } else if (type == "objectgroup") {
                ReadObjects(layer);
            } else if (type == "group") {
                ReadLayers(layer.RequiredList("layers"), layer.PathOf("layers"), visible);
            } else if (type != "imagelayer") {
                layer.Fail("type", "is unknown: " + Quote(type));
            }
        }
    }

    // Keeps every cell id, and -row - 1, inside an int.
    static constexpr long long kFarthestCell = 1ll << 30;

    // Whether a block from x0 runs on past the farthest cell, compared so that nothing
    // overflows whatever the file says: |x0| + width > kFarthestCell.
    static bool TooFar(long long x0, long long width) {
        // Tested first so that room cannot be negative. For a width of 100, room is 1073741724,
        // and an x0 beyond that in either direction is refused.
        if (width > kFarthestCell) return true;
        const long long room = kFarthestCell - width;
        return x0 > room || x0 < -room;
    }

    void ReadTileLayer(JsonReader& layer, const std::string& name, bool visible) {
        TiledMap::TileLayer out;
        out.name = name;
        out.visible = visible;
        out.properties = ReadProperties(layer);
        // These are the properties the template builder reads from a layer.
        for (const char* key : {"tag", "layer"}) ExpectType(out.properties, key, false, layer);
        ExpectType(out.properties, "collider", true, layer);
        std::string encoding = layer.String("encoding", "");
        std::string compression = layer.String("compression", "");

        // Reads one rectangle of cells whose top-left cell is (x0, y0) in Tiled's coordinates.
        // Encoding and compression belong to the layer and hold for all of its chunks.
        auto readBlock = [&](JsonReader& block, long long x0, long long y0) {
            const auto width = block.RequiredInteger<long long>("width", 0);
            const auto height = block.RequiredInteger<long long>("height", 0);
            if (TooFar(x0, width) || TooFar(y0, height)) block.Fail("lies too far from the origin");
            std::vector<std::uint32_t> gids;
            try {
                // TooFar has limited both sides to 2^30, so the product is at most 2^60 and cannot
                // overflow; DecodeTileData then applies its own, much lower limit.
                gids = DecodeTileData(block.Require("data"), encoding, compression,
                                      static_cast<std::size_t>(width * height));
            } catch (const MapFormatError& e) {
                block.Fail("data", e.what());
            }
            for (std::size_t i = 0; i < gids.size(); ++i) {
                // The mask comes before the test for empty and before the lookup, as the tilesets
                // know only plain gids: 0x80000005 is tile 5 flipped.
                std::uint32_t gid = gids[i] & kGidMask;
                if (gid == 0) continue;
                // Cells are stored row by row. In a chunk at (-16, 0) that is 16 wide, i = 18 is
                // column -14, row 1, which becomes grid cell (-14, -2). With a width of 0 there
                // are no gids, so the division is not reached.
                long long column = x0 + static_cast<long long>(i) % width;
                long long row = y0 + static_cast<long long>(i) / width;
                out.cells.emplace_back(
                    Vec2Int{static_cast<int>(column), static_cast<int>(-row - 1)},
                    TileFor(gid, block));
            }
        };

        // Infinite maps keep their cells in chunks; a fixed-size layer has one block of data.
        if (const json* chunks = layer.List("chunks")) {
            for (std::size_t i = 0; i < chunks->size(); ++i) {
                JsonReader chunk((*chunks)[i], ItemPath(layer.PathOf("chunks"), i));
                readBlock(chunk, chunk.RequiredInteger<long long>("x"),
                          chunk.RequiredInteger<long long>("y"));
            }
        } else if (layer.Find("data")) {
            readBlock(layer, layer.Integer<long long>("x", 0), layer.Integer<long long>("y", 0));
        } else {
            layer.Fail("has no tile data");
        }
        map_->tileLayers.push_back(std::move(out));
    }

    // Turns the objects of one layer into points. Their parent index stays -1 until ResolveParents
    // runs.
    void ReadObjects(JsonReader& layer) {
        const json* objects = layer.List("objects");
        if (!objects) return;
        for (std::size_t i = 0; i < objects->size(); ++i) {
            JsonReader object((*objects)[i], ItemPath(layer.PathOf("objects"), i));
            TiledMap::Point point;
            point.name = object.String("name", "");
            object.Label(point.name);
            point.properties = ReadProperties(object);
            ExpectType(point.properties, "parent", false, object);
            // Unnamed objects are notes to the map's author, unless they hang below a point.
            if (point.name.empty() && !point.properties.Has("parent")) continue;
            double x = object.Number("x", 0.0);
            double y = object.Number("y", 0.0);
            // Divided as doubles and narrowed last. With 16 by 16 pixel tiles, an object at (24,
            // 40) lands at (1.5, -2.5).
            point.position = {static_cast<float>(x / static_cast<double>(tileWidth_)),
                              static_cast<float>(-y / static_cast<double>(tileHeight_))};
            // Pixels beyond a float's reach would put the point at infinity.
            if (!std::isfinite(point.position.x)) object.Fail("x", "lies too far from the origin");
            if (!std::isfinite(point.position.y)) object.Fail("y", "lies too far from the origin");
            map_->points.push_back(std::move(point));
        }
    }

    // Needs the points of all layers, because a parent may be in another object layer or further
    // down the file.
    void ResolveParents() {
        auto& points = map_->points;
        std::map<std::string, int, std::less<>> firstByName;
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            // emplace leaves an existing entry alone, so when several points share a name, the
            // first in the file becomes the parent.
            firstByName.emplace(points[static_cast<std::size_t>(i)].name, i);
        }
        for (auto& point : points) {
            std::string parent = point.properties.GetString("parent");
            if (!point.properties.Has("parent")) continue;
            auto it = firstByName.find(parent);
            // The empty name needs its own test: an unnamed point that has a parent is in
            // firstByName under "".
            if (parent.empty() || it == firstByName.end()) {
                throw JsonError("", "has object " + Quote(point.name) + " naming parent " +
                                        Quote(parent) + ", which the map does not hold");
            }
            point.parent = it->second;
        }
        // A chain longer than the number of points must loop.
        for (const auto& point : points) {
            // With 3 points a proper chain has at most 2 steps, so a fourth step proves a loop.
            // The template builder starts from points without a parent and would never reach the
            // points of a loop.
            int steps = 0;
            for (int p = point.parent; p >= 0; p = points[static_cast<std::size_t>(p)].parent) {
                if (++steps > static_cast<int>(points.size())) {
                    throw JsonError("", "has object " + Quote(point.name) +
                                            " that is its own ancestor through \"parent\"");
                }
            }
        }
    }

    fs::path file_;
    std::vector<fs::path> roots_;
    long long tileWidth_ = 0;
    long long tileHeight_ = 0;
    // Ascending by firstGid once Read has sorted it; TileFor depends on that order.
    std::vector<Tileset> tilesets_;
    std::shared_ptr<TiledMap> map_;
};

}  // namespace

std::shared_ptr<const TiledMap> TiledMapReader::Read(const std::filesystem::path& file,
                                                     const std::filesystem::path& assetRoot) {
    return Read(file, std::vector<std::filesystem::path>{assetRoot});
}

std::shared_ptr<const TiledMap> TiledMapReader::Read(
    const std::filesystem::path& file, const std::vector<std::filesystem::path>& tilesetRoots) {
    // A failure anywhere in the reading leaves this lambda as an exception, so no half-filled map
    // is returned.
    return ReadAsset(file, [&]() -> std::shared_ptr<const TiledMap> {
        std::vector<fs::path> roots;
        // The roots get the same canonical form as the tileset paths, or IsInside would compare
        // unlike spellings of one folder.
        for (const auto& root : tilesetRoots) roots.push_back(Canonical(root));
        return Reader(Canonical(file), std::move(roots)).Read();
    });
}

}  // namespace engine
