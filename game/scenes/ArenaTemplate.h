#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "engine/tilemap/TiledMap.h"

namespace velkarn {

// An arena built from a Tiled map (the layout is described in assets/Mapnew/ARENA_FORMAT.md):
// the map's own tree with a Map at its root that knows its ground ("Ground"), its damage tiles
// ("DamageOverTime"), its camera limits ("CameraMin", "CameraMax", or the box around every tile
// when the map has none) and the marker it places on every AI marker tile.
struct ArenaTemplate {
    static engine::TemplatePtr FromMap(std::shared_ptr<const engine::TiledMap> map);
    // Null after one logged error that names the file and its fault.
    static engine::TemplatePtr Load(const std::filesystem::path& file,
                                    const std::vector<std::filesystem::path>& tilesetRoots);
    // Makes every .tmj template of the asset folder ("Mapnew/Map3") an arena.
    static void RegisterLoader();
    // The trigger the AI's probes sense at a marker; its tag says which marker it is.
    static engine::TemplatePtr Hole();
};

}  // namespace velkarn
