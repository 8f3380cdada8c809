/*
 * Turns a TiledMap into a template that builds game objects. The root gets a Grid, each tile layer
 * becomes a child with a Tilemap plus a collider and renderer as its properties and visibility
 * ask, and the points become a tree of empty objects. The map is read once and shared by whatever
 * the template builds.
 */
#include "engine/tilemap/TiledMapTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/resources/Resources.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/TiledMapReader.h"
#include "engine/tilemap/Tilemap.h"
#include "engine/tilemap/TilemapCollider.h"
#include "engine/tilemap/TilemapRenderer.h"

namespace engine {

namespace {

// Physics layer names are looked up when the arena is built, not when the file is read, so the
// game may name its layers after loading its maps.
int PhysicsLayer(const TiledMap& map, const TiledMap::TileLayer& layer) {
    // A layer without the property, or with an empty one, gets physics layer 0 without a warning.
    std::string name = layer.properties.GetString("layer");
    if (name.empty()) return 0;
    int index = Layers::NameToLayer(name);
    if (index >= 0) return index;
    Log::Warning("Tiled map " + map.name + ": layer '" + layer.name +
                 "' names the physics layer '" + name +
                 "', which does not exist; it collides as Default");
    return 0;
}

void BuildTileLayer(const TiledMap& map, int index, GameObject& root) {
    const TiledMap::TileLayer& layer = map.tileLayers[static_cast<std::size_t>(index)];
    GameObject& go = root.engine().CreateObject(layer.name, &root.transform());
    // The object's own tag is the fallback, so a layer without a tag property keeps the default.
    go.tag = layer.properties.GetString("tag", go.tag);
    go.layer = PhysicsLayer(map, layer);
    auto& tilemap = go.AddComponent<Tilemap>();
    tilemap.properties = layer.properties;
    for (const auto& [cell, tile] : layer.cells) tilemap.SetTile(cell, tile);
    // Does not depend on visibility: a hidden layer with "collider" set still collides, which
    // allows invisible walls.
    if (layer.properties.GetBool("collider")) go.AddComponent<TilemapCollider>();
    if (layer.visible) {
        // Later layers of the file draw over earlier ones, as in the editor.
        go.AddComponent<TilemapRenderer>().orderInLayer = index;
    }
}

// Points store positions relative to the map, but objects are placed relative to their parent. A
// child at (5, -4) under a parent at (2, -3) gets the local position (3, -1). The recursion ends
// because the reader has refused parent loops.
void BuildPoint(const TiledMap& map, int index, Transform& parent, Vec2 parentPosition) {
    const TiledMap::Point& point = map.points[static_cast<std::size_t>(index)];
    GameObject& go = parent.gameObject().engine().CreateObject(point.name, &parent);
    go.transform().SetLocalPosition(point.position - parentPosition);
    for (int i = 0; i < static_cast<int>(map.points.size()); ++i) {
        if (map.points[static_cast<std::size_t>(i)].parent == index) {
            BuildPoint(map, i, go.transform(), point.position);
        }
    }
}

}  // namespace

TemplatePtr TiledMapTemplate::FromMap(std::shared_ptr<const TiledMap> map) {
    std::string name = map->name;
    // The lambda holds its own shared_ptr, so the map lives as long as the template does.
    return MakeTemplate(std::move(name), [map](GameObject& root) {
        root.AddComponent<Grid>();
        for (int i = 0; i < static_cast<int>(map->tileLayers.size()); ++i) {
            BuildTileLayer(*map, i, root);
        }
        for (int i = 0; i < static_cast<int>(map->points.size()); ++i) {
            // Only points without a parent start here; BuildPoint creates the others below them,
            // once each.
            if (map->points[static_cast<std::size_t>(i)].parent < 0) {
                BuildPoint(*map, i, root.transform(), {});
            }
        }
    });
}

TemplatePtr TiledMapTemplate::Load(const std::filesystem::path& file,
                                   const std::filesystem::path& assetRoot) {
    auto map = TiledMapReader::Read(file, assetRoot);
    return map ? FromMap(std::move(map)) : nullptr;
}

void TiledMapTemplate::RegisterLoader() {
    Resources::RegisterTemplateLoader(".tmj",
                                      [](const std::filesystem::path& file, const std::string&) {
                                          // The asset root is asked for at each load, not when the
                                          // loader is registered.
                                          return Load(file, Resources::Root());
                                      });
}

}  // namespace engine
