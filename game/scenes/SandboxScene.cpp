/*
 * Builds the free-play arena by calling shared builders in order: layers, services and camera,
 * then the sky and arena, which need the camera object. Free play comes next, and its manager
 * supplies the pickup template for the drops.
 */
#include "game/scenes/SandboxScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiFactory.h"
#include "game/foundation/GameLayers.h"
#include "game/match/GameManager.h"
#include "game/scenes/FreePlayDrops.h"
#include "game/scenes/MatchServices.h"
#include "game/scenes/MatchStage.h"
#include "game/scenes/SandboxDirector.h"
#include "game/scenes/WalletWidgets.h"

namespace velkarn {

void SandboxScene::Build(engine::Engine& engine) {
    GameLayers::Configure();
    BuildMatchServices(engine);
    engine::GameObject& cameraGo = BuildMatchCamera(engine);
    BuildSkyAndArena(engine, cameraGo, arena);

    // The director drops the fighters itself, and drops them afresh as they fall.
    GameManager& gm = BuildFreePlay(engine);
    engine.CreateObject("SandboxDirector").AddComponent<SandboxDirector>();
    // BuildFreePlay has to run first, because itemPf is taken from its manager.
    engine.CreateObject("FreePlayDrops").AddComponent<FreePlayDrops>().itemPf = gm.itemPf;
    WalletWidgets::CoinCounter(engine::CreateCanvas(engine, "Sandbox Canvas"));
}

}  // namespace velkarn
