/*
 * Builds a stage with four scripted fighters and hands them to a FighterLabDirector, which plays
 * the show. BuildFighterLabScene runs the order: layers, match services, stage, free play, then
 * the director and its fighters. The director's script gives up with fewer than four fighters and
 * picks them by index, so all four must be in its list, in spawn order, before it starts.
 */
#include "game/scenes/FighterLabScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/foundation/Config.h"
#include "game/foundation/GameLayers.h"
#include "game/progression/FlagTable.h"
#include "game/progression/SkinUtils.h"
#include "game/scenes/FighterLabDirector.h"
#include "game/scenes/FighterTemplates.h"
#include "game/scenes/MatchServices.h"

namespace velkarn {

namespace {

using engine::GameObject;

// Neighbours start 2 units apart, wider than the 1.6 or 1.2 at which the director's approaches
// stop.
constexpr float kSpawnX[] = {-3.0f, -1.0f, 1.0f, 3.0f};
// The lab's sky fills the whole view.
constexpr const char* kLabSky = "backdrops/day";

}  // namespace

void BuildLabStage(engine::Engine& engine) {
    GameObject& cameraGo = engine.CreateObject("Main Camera");
    cameraGo.transform().SetPosition({0.0f, 3.0f});
    cameraGo.AddComponent<engine::Camera>().orthographicSize = 5.5f;

    GameObject& backdrop = engine.CreateObject("Backdrop", &cameraGo.transform());
    auto& sky = backdrop.AddComponent<engine::SpriteRenderer>();
    sky.sprite = engine::Sprites::Load(kLabSky);
    sky.sortingLayer = "Background";
    if (sky.sprite) {
        // The 11 is twice the camera's orthographicSize of 5.5, so the two must change together.
        float scale = 11.0f / sky.sprite->WorldSize().y;  // fill the view's height
        backdrop.transform().SetLocalScale({scale, scale});
    }
    // The lab map's long flat floor, centred under the camera with its top at y = 0.
    if (auto arena = engine::Resources::LoadTemplate("Mapnew/Lab")) {
        engine.Instantiate(*arena, {-9.0f, 10.0f});
    }
}

LabFighter& SpawnLabFighter(engine::Engine& engine, SkinColor colour, float x, bool player) {
    const std::string name(ToString(colour));
    // Both entries are keyed by the colour's name, so a second fighter in the same colour shares
    // them.
    Config::CharNames[name] = name + " Lab";
    Config::FlagSprites[name] = FlagTable::TeamFlag(colour);
    auto addController = [player](GameObject& root) -> Character& {
        auto& f = root.AddComponent<LabFighter>();
        f.kind = player ? EntityType::Player : EntityType::Enemy;
        return f;
    };
    // The enemy template adds the front probe and the attack check and has a red bar instead of a
    // green one.
    auto tpl =
        player ? FighterTemplates::Player(addController) : FighterTemplates::Enemy(addController);
    // The capsule's bottom is at the root, so y = 1 leaves a one-unit drop to the floor.
    GameObject& go = engine.Instantiate(*tpl, {x, 1.0f});
    auto* fighter = go.GetComponent<LabFighter>();
    fighter->InitInfo(name, name + " Lab", true);
    return *fighter;
}

void PreloadFighterLabScene(std::optional<engine::PictureSize> view) {
    PreloadMatchServices();
    for (SkinColor colour : SkinUtils::kColors) FlagTable::PreloadTeamFlag(colour);
    engine::Sprites::PreloadFolder("tiles");
    engine::Sprites::Preload(kLabSky, view);
}

void BuildFighterLabScene(engine::Engine& engine) {
    GameLayers::Configure();
    BuildMatchServices(engine);
    BuildLabStage(engine);

    BuildFreePlay(engine);

    auto& director = engine.CreateObject("FighterLabDirector").AddComponent<FighterLabDirector>();
    for (int i = 0; i < 4; ++i) {
        LabFighter& fighter = SpawnLabFighter(engine, SkinUtils::kColors[i], kSpawnX[i], i == 0);
        // Even indices face right and odd ones left, so the fighters start as two pairs, 0 with 1
        // and 2 with 3, face to face.
        fighter.Face(i % 2 == 0);
        director.fighters.emplace_back(&fighter);
    }
}

}  // namespace velkarn
