/*
 * Turns a Tiled map into an arena template. Building it first creates the map's own object tree,
 * then adds a Map at the root and connects it to the layers and camera limits found there by name.
 * Files reach this through Load, either directly or through the loader registered for .tmj
 * resources.
 */
#include "game/scenes/ArenaTemplate.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/resources/Resources.h"
#include "engine/tilemap/TiledMapReader.h"
#include "engine/tilemap/TiledMapTemplate.h"
#include "engine/tilemap/Tilemap.h"
#include "game/foundation/GameLayers.h"
#include "game/match/Map.h"

namespace velkarn {

namespace {

using engine::GameObject;
using engine::Vec2;

// A marker covers the cell it was painted on, from the middle of the cell's bottom edge.
constexpr Vec2 kHoleSize{1.0f, 1.0f};
// Half the height, so the box spans 0 to 1 above the marker's position and 0.5 to either side of
// it.
constexpr Vec2 kHoleOffset{0.0f, 0.5f};

engine::Tilemap* LayerTilemap(GameObject& root, const char* name) {
    engine::Transform* layer = root.transform().Find(name);
    // Null when the layer is absent or carries no tilemap; the Map's field is then null as well.
    return layer ? layer->gameObject().GetComponent<engine::Tilemap>() : nullptr;
}

// The corners of the box around every tile of every layer, in world units.
std::pair<Vec2, Vec2> TileBox(const GameObject& root) {
    bool any = false;
    Vec2 low{}, high{};
    for (engine::Tilemap* tilemap : root.GetComponentsInChildren<engine::Tilemap>(true)) {
        engine::BoundsInt bounds = tilemap->cellBounds();
        if (bounds.empty()) continue;
        Vec2 a = tilemap->CellToWorld(bounds.min());
        Vec2 b = tilemap->CellToWorld(bounds.max());
        // The first layer with tiles sets both corners outright. Growing from the zero vector
        // instead would pull the origin into the box: tiles from (5, 5) to (9, 8) would give a box
        // from (0, 0).
        low = any ? Vec2{std::min(low.x, a.x), std::min(low.y, a.y)} : a;
        high = any ? Vec2{std::max(high.x, b.x), std::max(high.y, b.y)} : b;
        any = true;
    }
    // With no tiles at all, both corners are the zero vector.
    return {low, high};
}

GameObject& CameraLimit(GameObject& root, const char* name, Vec2 fallback) {
    // A limit placed in the map wins, and the fallback is then ignored.
    if (engine::Transform* point = root.transform().Find(name)) return point->gameObject();
    GameObject& go = root.engine().CreateObject(name, &root.transform());
    go.transform().SetPosition(fallback);
    return go;
}

}  // namespace

engine::TemplatePtr ArenaTemplate::FromMap(std::shared_ptr<const engine::TiledMap> map) {
    engine::TemplatePtr tree = engine::TiledMapTemplate::FromMap(map);
    engine::TemplatePtr hole = Hole();
    // The function runs when the template is built, not here, so it captures both templates by
    // value.
    return engine::MakeTemplate(map->name, [tree, hole](GameObject& root) {
        // The tree must exist first: the layer lookups, the tile box and the camera limits below
        // all search under the root.
        tree->Build(root);
        auto& arena = root.AddComponent<Map>();
        arena.holePf = hole;
        arena.collider = LayerTilemap(root, "Ground");
        arena.dmgOverTime = LayerTilemap(root, "DamageOverTime");
        auto [low, high] = TileBox(root);
        arena.minTf = &CameraLimit(root, "CameraMin", low);
        arena.maxTf = &CameraLimit(root, "CameraMax", high);
    });
}

engine::TemplatePtr ArenaTemplate::Load(const std::filesystem::path& file,
                                        const std::vector<std::filesystem::path>& tilesetRoots) {
    auto map = engine::TiledMapReader::Read(file, tilesetRoots);
    return map ? FromMap(std::move(map)) : nullptr;
}

void ArenaTemplate::RegisterLoader() {
    engine::Resources::RegisterTemplateLoader(
        ".tmj", [](const std::filesystem::path& file, const std::string&) {
            // The asset root is the only folder given for finding tilesets.
            return Load(file, {engine::Resources::Root()});
        });
}

engine::TemplatePtr ArenaTemplate::Hole() {
    // Made once and shared by the arenas, since nothing in it depends on the map.
    static const engine::TemplatePtr hole = engine::MakeTemplate("Hole", [](GameObject& root) {
        root.layer = GameLayers::Marker;
        auto& box = root.AddComponent<engine::BoxCollider2D>();
        box.SetSize(kHoleSize);
        box.SetOffset(kHoleOffset);
        // As a trigger the box is sensed without blocking anything that moves through it.
        box.SetIsTrigger(true);
    });
    return hole;
}

}  // namespace velkarn
