#include "game/scenes/SandboxScene.h"

#include "engine/core/Engine.h"
#include "game/foundation/GameLayers.h"
#include "game/match/GameManager.h"
#include "game/scenes/MatchServices.h"
#include "game/scenes/MatchStage.h"
#include "game/scenes/SandboxDirector.h"

namespace velkarn {

void SandboxScene::Build(engine::Engine& engine) {
    GameLayers::Configure();
    BuildMatchServices(engine);
    engine::GameObject& cameraGo = BuildMatchCamera(engine);
    BuildSkyAndArena(engine, cameraGo, arena);

    auto& gm = engine.CreateObject("GameManager").AddComponent<GameManager>();
    // The director drops the fighters itself, and drops them afresh as they fall.
    gm.fullCharacter = false;
    gm.timeScale = 1.0f;
    gm.fakeDamage = false;
    gm.gameState = GameState::Playing;
    engine.CreateObject("SandboxDirector").AddComponent<SandboxDirector>().cameraTf = &cameraGo;
}

}  // namespace velkarn
