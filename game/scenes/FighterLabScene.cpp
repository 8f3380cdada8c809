#include "game/scenes/FighterLabScene.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/foundation/Config.h"
#include "game/foundation/GameLayers.h"
#include "game/match/GameManager.h"
#include "game/scenes/FighterLabDirector.h"
#include "game/scenes/FighterTemplates.h"
#include "game/scenes/MatchServices.h"

namespace velkarn {

namespace {

using engine::GameObject;

constexpr const char* kColours[] = {"Blue", "Purple", "Red", "Yellow"};
constexpr float kSpawnX[] = {-3.0f, -1.0f, 1.0f, 3.0f};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void BuildStage(engine::Engine& engine) {
    GameObject& cameraGo = engine.CreateObject("Main Camera");
    cameraGo.transform().SetPosition({0.0f, 3.0f});
    cameraGo.AddComponent<engine::Camera>().orthographicSize = 5.5f;

    GameObject& backdrop = engine.CreateObject("Backdrop", &cameraGo.transform());
    auto& sky = backdrop.AddComponent<engine::SpriteRenderer>();
    sky.sprite = engine::Sprites::Load("backdrops/day");
    sky.sortingLayer = "Background";
    if (sky.sprite) {
        float scale = 11.0f / sky.sprite->WorldSize().y;  // fill the view's height
        backdrop.transform().SetLocalScale({scale, scale});
    }
    // The lab map's long flat floor, centred under the camera with its top at y = 0.
    if (auto arena = engine::Resources::LoadTemplate("Mapnew/Lab")) {
        engine.Instantiate(*arena, {-9.0f, 10.0f});
    }
}

}  // namespace

void BuildFighterLabScene(engine::Engine& engine) {
    GameLayers::Configure();
    BuildMatchServices(engine);
    BuildStage(engine);

    auto& gm = engine.CreateObject("GameManager").AddComponent<GameManager>();
    // The lab's own fighters are the match; the manager drops none.
    gm.fullCharacter = false;
    gm.timeScale = 1.0f;
    gm.fakeDamage = false;
    gm.gameState = GameState::Playing;

    auto& director = engine.CreateObject("FighterLabDirector").AddComponent<FighterLabDirector>();
    for (int i = 0; i < 4; ++i) {
        std::string colour = kColours[i];
        Config::CharNames[colour] = colour + " Lab";
        Config::FlagSprites[colour] = engine::Sprites::Load("teams/flag_" + Lower(colour));
        bool lead = i == 0;
        auto addController = [lead](GameObject& root) -> Character& {
            auto& f = root.AddComponent<LabFighter>();
            f.kind = lead ? EntityType::Player : EntityType::Enemy;
            return f;
        };
        auto tpl =
            lead ? FighterTemplates::Player(addController) : FighterTemplates::Enemy(addController);
        GameObject& go = engine.Instantiate(*tpl, {kSpawnX[i], 1.0f});
        auto* fighter = go.GetComponent<LabFighter>();
        fighter->InitInfo(colour, colour + " Lab", true);
        fighter->Face(i % 2 == 0);
        director.fighters.emplace_back(fighter);
    }
}

}  // namespace velkarn
