#include "game/scenes/GameScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/foundation/GameLayers.h"
#include "game/match/GameManager.h"
#include "game/progression/FlagTable.h"
#include "game/scenes/BackToMenu.h"
#include "game/scenes/FighterTemplates.h"
#include "game/scenes/GameHud.h"
#include "game/scenes/ItemTemplate.h"
#include "game/scenes/MatchRoster.h"
#include "game/scenes/MatchServices.h"
#include "game/scenes/MatchStage.h"

namespace velkarn {

namespace {

using engine::GameObject;

void BuildMatchManager(engine::Engine& engine) {
    auto& gm = engine.CreateObject("GameManager").AddComponent<GameManager>();
    gm.fullCharacter = true;
    gm.fakeDamage = false;  // fights hurt
    gm.timeScale = 1.0f;
    gm.playerNoDamage = false;
    gm.playerPf = FighterTemplates::Player(
        [](GameObject& root) -> Character& { return root.AddComponent<Player>(); });
    gm.enemyPf = FighterTemplates::Enemy(
        [](GameObject& root) -> Character& { return root.AddComponent<Enemy>(); });
    gm.itemPf = ItemTemplate::Pickup();
    gm.characterInfoes = MatchRoster::Default();
}

}  // namespace

// In the order they are needed: the skies, the longest to make, are first drawn last.
void GameScene::Preload(std::optional<engine::PictureSize> view) {
    FlagTable::Preload();
    PreloadMatchServices();
    // The HUD's pictures and the arenas' tiles.
    engine::Sprites::PreloadFolder("ui");
    engine::Sprites::PreloadFolder("tiles");
    // Which sky a match shows is drawn when the scene is built, so every one is made ahead.
    engine::Sprites::PreloadFolder(kSkyFolder, view);
}

void GameScene::Build(engine::Engine& engine) {
    GameLayers::Configure();
    // A match reached without the menu (from the command line, or simulated) finds the flags
    // where the menu would have put them.
    if (Config::NameFlagSprirePair.empty()) Config::NameFlagSprirePair = FlagTable::Load();
    BuildMatchServices(engine);
    GameObject& cameraGo = BuildMatchCamera(engine);
    BuildSkyAndArena(engine, cameraGo, arena);
    BuildMatchManager(engine);
    GameHud::Build(engine);
    BackToMenu::Add(engine);
}

}  // namespace velkarn
