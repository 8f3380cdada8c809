#include "game/scenes/SandboxScene.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/foundation/Config.h"
#include "game/foundation/GameLayers.h"
#include "game/match/CameraController.h"
#include "game/match/GameManager.h"
#include "game/match/MapManager.h"
#include "game/match/MatchView.h"
#include "game/scenes/MatchServices.h"
#include "game/scenes/SandboxDirector.h"

namespace velkarn {

namespace {

using engine::GameObject;
using engine::Vec2;

GameObject& BuildCamera(engine::Engine& engine) {
    GameObject& cameraGo = engine.CreateObject("Main Camera");
    cameraGo.tag = "MainCamera";
    auto& camera = cameraGo.AddComponent<engine::Camera>();
    camera.orthographicSize = MatchView::halfHeight;
    cameraGo.AddComponent<CameraController>();
    return cameraGo;
}

// The sky hangs behind the camera and fills the whole view; the manager also draws an arena
// when none was chosen.
void BuildBackdropAndArena(engine::Engine& engine, GameObject& cameraGo, bool arenaChosen) {
    GameObject& backdrop = engine.CreateObject("Backdrop", &cameraGo.transform());
    auto& sky = backdrop.AddComponent<engine::SpriteRenderer>();
    sky.sortingLayer = "Background";
    auto& manager = engine.CreateObject("MapManager").AddComponent<MapManager>();
    manager.bgImg = &sky;
    manager.skySps = engine::Sprites::LoadFolder("backdrops");
    manager.realMap = !arenaChosen;
    if (!manager.skySps.empty()) {
        Vec2 size = manager.skySps.front()->WorldSize();
        float scale = std::max(MatchView::height / size.y, MatchView::width / size.x);
        backdrop.transform().SetLocalScale({scale, scale});
    }
}

// The arena asked for on the command line; when it does not load, any arena will do.
bool BuildChosenArena(engine::Engine& engine) {
    if (!SandboxScene::arena) return false;
    int number = *SandboxScene::arena;
    auto arena = engine::Resources::LoadTemplate("Mapnew/Map" + std::to_string(number));
    if (!arena) {
        engine::Log::Error("Sandbox: arena " + std::to_string(number) +
                           " does not load; playing another");
        return false;
    }
    Config::lastMap = number;
    engine.Instantiate(*arena);
    return true;
}

}  // namespace

void SandboxScene::Build(engine::Engine& engine) {
    GameLayers::Configure();
    BuildMatchServices(engine);
    GameObject& cameraGo = BuildCamera(engine);
    BuildBackdropAndArena(engine, cameraGo, BuildChosenArena(engine));

    auto& gm = engine.CreateObject("GameManager").AddComponent<GameManager>();
    gm.timeScale = 1.0f;
    gm.fakeDamage = false;
    gm.gameState = GameState::Playing;
    engine.CreateObject("SandboxDirector").AddComponent<SandboxDirector>();
}

}  // namespace velkarn
