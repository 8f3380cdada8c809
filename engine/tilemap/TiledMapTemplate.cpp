#include "engine/tilemap/TiledMapTemplate.h"

#include "engine/core/Engine.h"
#include "engine/tilemap/Grid.h"
#include "engine/tilemap/TiledMapReader.h"
#include "engine/tilemap/Tilemap.h"

namespace engine {

namespace {

void BuildTileLayer(const TiledMap::TileLayer& layer, GameObject& root) {
    GameObject& go = root.engine().CreateObject(layer.name, &root.transform());
    go.tag = layer.properties.GetString("tag", go.tag);
    auto& tilemap = go.AddComponent<Tilemap>();
    tilemap.properties = layer.properties;
    for (const auto& [cell, tile] : layer.cells) tilemap.SetTile(cell, tile);
}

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
    return MakeTemplate(std::move(name), [map](GameObject& root) {
        root.AddComponent<Grid>();
        for (const auto& layer : map->tileLayers) BuildTileLayer(layer, root);
        for (int i = 0; i < static_cast<int>(map->points.size()); ++i) {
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

}  // namespace engine
