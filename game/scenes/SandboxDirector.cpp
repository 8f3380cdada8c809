#include "game/scenes/SandboxDirector.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/foundation/PlayerName.h"
#include "game/foundation/StringDefine.h"
#include "game/match/CameraController.h"
#include "game/match/GameManager.h"
#include "game/match/Map.h"
#include "game/match/SpawnRule.h"
#include "game/progression/FlagTable.h"
#include "game/progression/SkinUtils.h"
#include "game/scenes/FighterTemplates.h"
#include "game/scenes/SandboxScene.h"

namespace velkarn {

namespace {

using engine::Vec2;

// How long a fallen fighter lies (or flies off) before a fresh one is dropped, in seconds.
constexpr float kRespawnDelay = 3.0f;

}  // namespace

void SandboxDirector::OnStart() {
    if (Map::instance) freeColumns_ = Map::instance->maxPos;
    for (SkinColor colour : SkinUtils::kColors) {
        const std::string name(ToString(colour));
        Config::CharNames[name] = name;
        Config::FlagSprites[name] = FlagTable::TeamFlag(colour);
    }
    std::string look = SkinUtils::GetCurrentPlayerSkinName();
    std::string name = SavedPlayerName();
    slots_.push_back({look, name.empty() ? look : name, true, nullptr, 0.0f});
    const SkinColor playerColour = SkinUtils::GetCurrentPlayerColor();
    for (SkinColor colour : SkinUtils::kColors) {
        const std::string name(ToString(colour));
        if (colour != playerColour) slots_.push_back({name, name, false, nullptr, 0.0f});
    }
    for (Slot& slot : slots_) Drop(slot);
}

void SandboxDirector::OnFrame() {
    // There is no end here: the deaths that would end a match leave it going, with damage on.
    if (GameManager* gm = GameManager::instance.get(); gm && gm->gameState == GameState::End) {
        gm->gameState = GameState::Playing;
        gm->fakeDamage = false;
    }
    for (Slot& slot : slots_) {
        if (slot.fighter && slot.fighter->IsLive()) continue;
        slot.deadFor += engine::Time::deltaTime();
        if (slot.deadFor < kRespawnDelay) continue;
        if (slot.fighter) engine().Destroy(slot.fighter->gameObject());
        if (Map::instance) freeColumns_ = Map::instance->maxPos;
        Drop(slot);
    }
}

void SandboxDirector::Drop(Slot& slot) {
    bool isPlayer = slot.isPlayer;
    auto addController = [isPlayer](engine::GameObject& root) -> Character& {
        if (isPlayer) return root.AddComponent<Player>();
        auto& enemy = root.AddComponent<Enemy>();
        // There is no match here to set one of them on the player: they all are.
        enemy.followPlayer = true;
        enemy.offAI = SandboxScene::passiveAi;
        return enemy;
    };
    auto tpl =
        isPlayer ? FighterTemplates::Player(addController) : FighterTemplates::Enemy(addController);
    Vec2 ground = TakeColumn(isPlayer);
    engine::GameObject& go =
        engine().Instantiate(*tpl, {ground.x, ground.y + SpawnRule::dropHeight});
    auto* fighter = go.GetComponent<Character>();
    fighter->InitInfo(slot.look, slot.name, true);
    slot.fighter = fighter;
    slot.deadFor = 0.0f;
    // Standing targets face the middle, where the player starts.
    bool faceRight = ground.x < 0.0f;
    if (!isPlayer && SandboxScene::passiveAi && fighter->facingRight != faceRight) fighter->Flip();
    // A player dropped afresh is followed again.
    if (isPlayer && CameraController::instance) CameraController::instance->followPlayer = true;
}

// A spawn column not taken yet, drawn at random; the player's from the middle ones when any is
// left. With every column taken, the drop falls back to the middle of the arena.
Vec2 SandboxDirector::TakeColumn(bool nearMiddle) {
    std::vector<std::int32_t> choice;
    for (auto& [column, at] : freeColumns_) {
        if (!nearMiddle || SpawnRule::NearMiddle(column)) {
            choice.push_back(column);
        }
    }
    if (choice.empty()) {
        for (auto& [column, at] : freeColumns_) choice.push_back(column);
    }
    if (choice.empty()) return {0.0f, 0.0f};
    std::int32_t column =
        choice[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(choice.size())))];
    Vec2 at = freeColumns_[column];
    freeColumns_.erase(column);
    return at;
}

}  // namespace velkarn
