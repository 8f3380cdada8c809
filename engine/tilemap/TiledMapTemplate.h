#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Template.h"
#include "engine/tilemap/TiledMap.h"

namespace engine {

// Turns a Tiled map into an arena template. Instantiating it builds a root object with a Grid;
// below it one object per tile layer, named after the layer, with a Tilemap holding the layer's
// tiles and custom properties (its "tag" property becomes the object's tag, "layer" names its
// physics layer, a true "collider" adds a TilemapCollider, and a layer visible in Tiled gets a
// TilemapRenderer); then one object per named map
// object, at its position, with the objects that name it in their "parent" property as children in
// file order.
class TiledMapTemplate {
public:
    static TemplatePtr FromMap(std::shared_ptr<const TiledMap> map);
    // Null after one logged error when the file does not load (see TiledMapReader).
    static TemplatePtr Load(const std::filesystem::path& file,
                            const std::filesystem::path& assetRoot);
    // Lets Resources::LoadTemplate("Mapnew/Map3") build arenas from .tmj files, with tilesets
    // confined to the asset folder of the moment.
    static void RegisterLoader();
};

}  // namespace engine
