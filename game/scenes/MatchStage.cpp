/*
 * Builds what surrounds the fighters: the camera, the sky behind it and the arena.
 * BuildMatchCamera comes first, since BuildSkyAndArena hangs the backdrop on the object it
 * returns. The chosen arena is tried before the MapManager is made, and the outcome tells the
 * manager whether it still has to supply one.
 */
#include "game/scenes/MatchStage.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/foundation/Config.h"
#include "game/match/CameraController.h"
#include "game/match/MapManager.h"
#include "game/match/MatchView.h"

namespace velkarn {

namespace {

using engine::GameObject;
using engine::Vec2;

bool BuildChosenArena(engine::Engine& engine, std::optional<int> chosen) {
    if (!chosen) return false;
    int number = *chosen;
    auto arena = engine::Resources::LoadTemplate(MapManager::ArenaName(number));
    if (!arena) {
        engine::Log::Error("arena " + std::to_string(number) + " does not load; playing another");
        return false;
    }
    // Recorded only once the template has loaded, so a number that fails never becomes the last
    // map.
    Config::lastMap = number;
    engine.Instantiate(*arena);
    return true;
}

}  // namespace

GameObject& BuildMatchCamera(engine::Engine& engine) {
    GameObject& cameraGo = engine.CreateObject("Main Camera");
    cameraGo.tag = "MainCamera";
    auto& camera = cameraGo.AddComponent<engine::Camera>();
    camera.orthographicSize = MatchView::halfHeight;
    cameraGo.AddComponent<CameraController>();
    return cameraGo;
}

void BuildSkyAndArena(engine::Engine& engine, GameObject& cameraGo,
                      std::optional<int> chosenArena) {
    bool arenaBuilt = BuildChosenArena(engine, chosenArena);
    // As a child of the camera the sky moves with it and keeps covering the view.
    GameObject& backdrop = engine.CreateObject("Backdrop", &cameraGo.transform());
    auto& sky = backdrop.AddComponent<engine::SpriteRenderer>();
    sky.sortingLayer = "Background";
    auto& manager = engine.CreateObject("MapManager").AddComponent<MapManager>();
    manager.bgImg = &sky;
    manager.skySps = engine::Sprites::LoadFolder(kSkyFolder);
    manager.realMap = !arenaBuilt;
    if (!manager.skySps.empty()) {
        Vec2 size = manager.skySps.front()->WorldSize();
        // The larger ratio covers both directions: a 5 by 5 sky in a view 20 wide and 10 high
        // gives max(2, 4) = 4 and overlaps at top and bottom. Only the first sky is measured, so
        // the others should match its size.
        float scale = std::max(MatchView::height / size.y, MatchView::width / size.x);
        backdrop.transform().SetLocalScale({scale, scale});
    }
}

}  // namespace velkarn
