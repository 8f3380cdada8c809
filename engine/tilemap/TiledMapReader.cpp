#include "engine/tilemap/TiledMapReader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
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

const json* Member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

long long RequireInt(const json& object, const char* key, const std::string& owner) {
    const json* value = Member(object, key);
    if (!value || !value->is_number_integer()) {
        throw MapFormatError(owner + " needs an integer \"" + key + "\"");
    }
    return value->get<long long>();
}

long long OptionalInt(const json& object, const char* key, long long fallback,
                      const std::string& owner) {
    return Member(object, key) ? RequireInt(object, key, owner) : fallback;
}

double OptionalNumber(const json& object, const char* key, const std::string& owner) {
    const json* value = Member(object, key);
    if (!value) return 0.0;
    if (!value->is_number()) throw MapFormatError(owner + ": \"" + key + "\" is not a number");
    return value->get<double>();
}

std::string OptionalString(const json& object, const char* key, const std::string& owner) {
    const json* value = Member(object, key);
    if (!value) return {};
    if (!value->is_string()) throw MapFormatError(owner + ": \"" + key + "\" is not text");
    return value->get<std::string>();
}

bool OptionalBool(const json& object, const char* key, bool fallback, const std::string& owner) {
    const json* value = Member(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) throw MapFormatError(owner + ": \"" + key + "\" is not a bool");
    return value->get<bool>();
}

const json& RequireArray(const json& object, const char* key, const std::string& owner) {
    const json* value = Member(object, key);
    if (!value || !value->is_array()) throw MapFormatError(owner + " has no \"" + key + "\" list");
    return *value;
}

MapProperties ReadProperties(const json& owner, const std::string& ownerName) {
    MapProperties properties;
    const json* list = Member(owner, "properties");
    if (!list) return properties;
    if (!list->is_array()) throw MapFormatError("properties of " + ownerName + " are not a list");
    for (const json& p : *list) {
        if (!p.is_object()) throw MapFormatError("a property of " + ownerName + " is no object");
        std::string name = OptionalString(p, "name", ownerName);
        std::string type = OptionalString(p, "type", ownerName);
        const json* value = Member(p, "value");
        std::string where = "property " + Quote(name) + " of " + ownerName;
        if (!value) throw MapFormatError(where + " has no value");
        if (type == "bool" || (type.empty() && value->is_boolean())) {
            if (!value->is_boolean()) throw MapFormatError(where + " is not a bool");
            properties.Set(name, value->get<bool>());
        } else if (type == "int" || type == "object" ||
                   (type.empty() && value->is_number_integer())) {
            if (!value->is_number_integer()) throw MapFormatError(where + " is not an integer");
            properties.Set(name, value->get<int>());
        } else if (type == "float" || (type.empty() && value->is_number())) {
            if (!value->is_number()) throw MapFormatError(where + " is not a number");
            properties.Set(name, value->get<double>());
        } else if (value->is_string()) {
            // string, color and file properties are all text.
            properties.Set(name, value->get<std::string>());
        }
        // Class properties hold nested members that no arena uses.
    }
    return properties;
}

// A property the engine itself reads must have the type it is read as, or the map would
// silently lose its collider or tag.
void ExpectType(const MapProperties& properties, const char* name, bool wantBool,
                const std::string& owner) {
    const MapProperties::Value* v = properties.Find(name);
    if (!v) return;
    bool ok = wantBool ? std::holds_alternative<bool>(*v) : std::holds_alternative<std::string>(*v);
    if (!ok) {
        throw MapFormatError("property " + Quote(name) + " of " + owner + " must be " +
                             (wantBool ? "a bool" : "text"));
    }
}

fs::path Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw MapFormatError("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json ParseJson(const std::string& text, const std::string& what) {
    try {
        json doc = json::parse(text);
        if (!doc.is_object()) throw MapFormatError(what + " is not a JSON object");
        return doc;
    } catch (const json::parse_error& e) {
        throw MapFormatError(what + " is not valid JSON (" + e.what() + ")");
    }
}

bool IsInside(const fs::path& path, const fs::path& root) {
    auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return rootEnd == root.end();
}

struct Tileset {
    std::uint32_t firstGid = 1;
    std::uint32_t tileCount = 0;
    std::string name;
    std::map<std::uint32_t, TilePtr> tiles;
    // An image tileset holds every id below its tile count, listed or not; a collection of
    // images holds only the tiles it lists.
    TilePtr unlisted;

    const Tile* Lookup(std::uint32_t localId) const {
        auto it = tiles.find(localId);
        if (it != tiles.end()) return it->second.get();
        return unlisted && localId < tileCount ? unlisted.get() : nullptr;
    }
    TilePtr Share(std::uint32_t localId) const {
        auto it = tiles.find(localId);
        return it != tiles.end() ? it->second : unlisted;
    }
};

class Reader {
public:
    Reader(fs::path file, fs::path assetRoot)
        : file_(std::move(file)), root_(std::move(assetRoot)) {}

    std::shared_ptr<TiledMap> Read() {
        json doc = ParseJson(ReadText(file_), "the file");
        if (Member(doc, "type") && OptionalString(doc, "type", "the map") != "map") {
            throw MapFormatError("the file is not a Tiled map");
        }
        std::string orientation = OptionalString(doc, "orientation", "the map");
        if (!orientation.empty() && orientation != "orthogonal") {
            throw MapFormatError("the map is " + orientation + "; only orthogonal maps load");
        }
        tileWidth_ = RequireInt(doc, "tilewidth", "the map");
        tileHeight_ = RequireInt(doc, "tileheight", "the map");
        if (tileWidth_ <= 0 || tileHeight_ <= 0) throw MapFormatError("the map's tile size is 0");
        if (const json* sets = Member(doc, "tilesets")) {
            if (!sets->is_array()) throw MapFormatError("the map's \"tilesets\" is not a list");
            for (const json& ref : *sets) ReadTileset(ref);
        }
        std::sort(tilesets_.begin(), tilesets_.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });

        map_ = std::make_shared<TiledMap>();
        map_->name = file_.stem().string();
        map_->properties = ReadProperties(doc, "the map");
        ReadLayers(RequireArray(doc, "layers", "the map"), true);
        ResolveParents();
        return map_;
    }

private:
    void ReadTileset(const json& ref) {
        if (!ref.is_object()) throw MapFormatError("a tileset entry is no object");
        long long firstGid = RequireInt(ref, "firstgid", "a tileset entry");
        if (firstGid < 1 || firstGid > kGidMask) {
            throw MapFormatError("a tileset's firstgid " + std::to_string(firstGid) +
                                 " is out of range");
        }
        std::string source = OptionalString(ref, "source", "a tileset entry");
        if (source.empty()) {
            AddTileset(ref, static_cast<std::uint32_t>(firstGid), "embedded tileset");
            return;
        }
        fs::path path = Canonical(file_.parent_path() / source);
        if (!IsInside(path, root_)) {
            throw MapFormatError("tileset " + Quote(source) + " lies outside the asset folder");
        }
        std::string what = "tileset " + Quote(source);
        if (!fs::is_regular_file(path)) throw MapFormatError("unknown " + what + ": no such file");
        json doc = ParseJson(ReadText(path), what);
        if (Member(doc, "type") && OptionalString(doc, "type", what) != "tileset") {
            throw MapFormatError(what + " is not a tileset");
        }
        AddTileset(doc, static_cast<std::uint32_t>(firstGid), what);
    }

    void AddTileset(const json& doc, std::uint32_t firstGid, const std::string& what) {
        Tileset set;
        set.firstGid = firstGid;
        set.name = OptionalString(doc, "name", what);
        long long count = OptionalInt(doc, "tilecount", 0, what);
        if (count < 0 || count > kGidMask) throw MapFormatError(what + " has a bad tile count");
        set.tileCount = static_cast<std::uint32_t>(count);
        if (Member(doc, "image")) set.unlisted = std::make_shared<const Tile>();
        if (const json* tiles = Member(doc, "tiles")) {
            if (!tiles->is_array()) throw MapFormatError(what + ": \"tiles\" is not a list");
            for (const json& t : *tiles) {
                if (!t.is_object()) throw MapFormatError(what + " lists a tile that is no object");
                long long id = RequireInt(t, "id", "a tile of " + what);
                if (id < 0 || id > kGidMask) throw MapFormatError(what + " has a bad tile id");
                std::string tileWhat = "tile " + std::to_string(id) + " of " + what;
                Tile tile;
                tile.properties = ReadProperties(t, tileWhat);
                ExpectType(tile.properties, "name", false, tileWhat);
                tile.name = tile.properties.GetString("name");
                set.tiles[static_cast<std::uint32_t>(id)] = std::make_shared<const Tile>(tile);
            }
        }
        tilesets_.push_back(std::move(set));
    }

    // Resolves a gid whose flag bits are already masked off; 0 stays empty.
    TilePtr TileFor(std::uint32_t gid, const std::string& layer) const {
        const Tileset* owner = nullptr;
        for (const Tileset& set : tilesets_) {
            if (set.firstGid <= gid) owner = &set;
        }
        if (!owner || !owner->Lookup(gid - owner->firstGid)) {
            throw MapFormatError(layer + " uses gid " + std::to_string(gid) +
                                 ", which is out of range of the map's tilesets");
        }
        return owner->Share(gid - owner->firstGid);
    }

    void ReadLayers(const json& layers, bool groupVisible) {
        for (const json& layer : layers) {
            if (!layer.is_object()) throw MapFormatError("a layer is no object");
            std::string name = OptionalString(layer, "name", "a layer");
            std::string what = "layer " + Quote(name);
            std::string type = OptionalString(layer, "type", what);
            bool visible = groupVisible && OptionalBool(layer, "visible", true, what);
            if (type == "tilelayer") {
                ReadTileLayer(layer, name, what, visible);
            } else if (type == "objectgroup") {
                ReadObjects(layer, what);
            } else if (type == "group") {
                ReadLayers(RequireArray(layer, "layers", what), visible);
            } else if (type != "imagelayer") {
                throw MapFormatError(what + " has unknown type " + Quote(type));
            }
        }
    }

    void ReadTileLayer(const json& layer, const std::string& name, const std::string& what,
                       bool visible) {
        TiledMap::TileLayer out;
        out.name = name;
        out.visible = visible;
        out.properties = ReadProperties(layer, what);
        for (const char* key : {"tag", "layer"}) ExpectType(out.properties, key, false, what);
        ExpectType(out.properties, "collider", true, what);
        std::string encoding = OptionalString(layer, "encoding", what);
        std::string compression = OptionalString(layer, "compression", what);

        auto readBlock = [&](const json& block, long long x0, long long y0, long long width,
                             long long height) {
            if (width < 0 || height < 0) throw MapFormatError(what + " has a negative size");
            // Keeps every cell id, and -row - 1, inside an int.
            constexpr long long kLimit = 1ll << 30;
            if (std::llabs(x0) + width > kLimit || std::llabs(y0) + height > kLimit) {
                throw MapFormatError(what + " lies too far from the origin");
            }
            std::vector<std::uint32_t> gids;
            try {
                gids = DecodeTileData(*Member(block, "data"), encoding, compression,
                                      static_cast<std::size_t>(width * height));
            } catch (const MapFormatError& e) {
                throw MapFormatError(what + ": " + e.what());
            }
            for (std::size_t i = 0; i < gids.size(); ++i) {
                std::uint32_t gid = gids[i] & kGidMask;
                if (gid == 0) continue;
                long long column = x0 + static_cast<long long>(i) % width;
                long long row = y0 + static_cast<long long>(i) / width;
                out.cells.emplace_back(
                    Vec2Int{static_cast<int>(column), static_cast<int>(-row - 1)},
                    TileFor(gid, what));
            }
        };

        // Infinite maps keep their cells in chunks; a fixed-size layer has one block of data.
        if (const json* chunks = Member(layer, "chunks")) {
            if (!chunks->is_array()) throw MapFormatError(what + ": \"chunks\" is not a list");
            for (const json& chunk : *chunks) {
                std::string chunkWhat = "a chunk of " + what;
                if (!chunk.is_object() || !Member(chunk, "data")) {
                    throw MapFormatError(chunkWhat + " has no data");
                }
                readBlock(chunk, RequireInt(chunk, "x", chunkWhat),
                          RequireInt(chunk, "y", chunkWhat), RequireInt(chunk, "width", chunkWhat),
                          RequireInt(chunk, "height", chunkWhat));
            }
        } else if (Member(layer, "data")) {
            readBlock(layer, OptionalInt(layer, "x", 0, what), OptionalInt(layer, "y", 0, what),
                      RequireInt(layer, "width", what), RequireInt(layer, "height", what));
        } else {
            throw MapFormatError(what + " has no tile data");
        }
        map_->tileLayers.push_back(std::move(out));
    }

    void ReadObjects(const json& layer, const std::string& what) {
        const json* objects = Member(layer, "objects");
        if (!objects) return;
        if (!objects->is_array()) throw MapFormatError(what + ": \"objects\" is not a list");
        for (const json& object : *objects) {
            if (!object.is_object())
                throw MapFormatError(what + " holds an object that is no object");
            TiledMap::Point point;
            point.name = OptionalString(object, "name", "an object of " + what);
            std::string pointWhat = "object " + Quote(point.name);
            point.properties = ReadProperties(object, pointWhat);
            ExpectType(point.properties, "parent", false, pointWhat);
            // Unnamed objects are notes to the map's author, unless they hang below a point.
            if (point.name.empty() && !point.properties.Has("parent")) continue;
            double x = OptionalNumber(object, "x", pointWhat);
            double y = OptionalNumber(object, "y", pointWhat);
            point.position = {static_cast<float>(x / static_cast<double>(tileWidth_)),
                              static_cast<float>(-y / static_cast<double>(tileHeight_))};
            map_->points.push_back(std::move(point));
        }
    }

    void ResolveParents() {
        auto& points = map_->points;
        std::map<std::string, int, std::less<>> firstByName;
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            firstByName.emplace(points[static_cast<std::size_t>(i)].name, i);
        }
        for (auto& point : points) {
            std::string parent = point.properties.GetString("parent");
            if (!point.properties.Has("parent")) continue;
            auto it = firstByName.find(parent);
            if (parent.empty() || it == firstByName.end()) {
                throw MapFormatError("object " + Quote(point.name) + " names parent " +
                                     Quote(parent) + ", which the map does not hold");
            }
            point.parent = it->second;
        }
        // A chain longer than the number of points must loop.
        for (const auto& point : points) {
            int steps = 0;
            for (int p = point.parent; p >= 0; p = points[static_cast<std::size_t>(p)].parent) {
                if (++steps > static_cast<int>(points.size())) {
                    throw MapFormatError("object " + Quote(point.name) +
                                         " is its own ancestor through \"parent\"");
                }
            }
        }
    }

    fs::path file_;
    fs::path root_;
    long long tileWidth_ = 0;
    long long tileHeight_ = 0;
    std::vector<Tileset> tilesets_;
    std::shared_ptr<TiledMap> map_;
};

}  // namespace

std::shared_ptr<const TiledMap> TiledMapReader::Read(const std::filesystem::path& file,
                                                     const std::filesystem::path& assetRoot) {
    try {
        return Reader(Canonical(file), Canonical(assetRoot)).Read();
    } catch (const std::exception& e) {
        Log::Error("Tiled map " + file.string() + ": " + e.what());
        return nullptr;
    }
}

}  // namespace engine
