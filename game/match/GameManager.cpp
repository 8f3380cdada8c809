/*
 * Moves a match through its phases in answer to events and keeps the roster of fighters. The
 * roster comes from the fighters placed in the scene or from the spawn that takes their place.
 * Deaths shrink it until at most one fighter is left, which ends the match as the clock running
 * out does; later deaths still update the roster but announce no win.
 */
#include "game/match/GameManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/fighters/Character.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/MatchPhase.h"
#include "game/match/Item.h"

namespace velkarn {

namespace {

// A match laid out by hand starts once every placed fighter has had its creation step.
constexpr float kRosterCheckDelay = 0.5f;

// The pointer form of any_cast gives null instead of throwing when the event carries something
// else. It matches the exact type, so a sender has to pack a Character*, not a Player*.
Character* FighterIn(const std::any& param) {
    auto* fighter = std::any_cast<Character*>(&param);
    return fighter ? *fighter : nullptr;
}

}  // namespace

void GameManager::OnCreate() {
    instance = this;
    MatchPhase::Provide([] { return instance ? instance->gameState : GameState::None; });
    characters_.clear();
    EventDispatcherExtension::RegisterListener(
        this, EventID::CharacterDied, EventCallback::Of(this, &GameManager::CharacterDieEvent));
    EventDispatcherExtension::RegisterListener(
        this, EventID::CharacterOutScreen,
        EventCallback::Of(this, &GameManager::CharacterOutScreenEvent));
    EventDispatcherExtension::RegisterListener(
        this, EventID::StartGame, EventCallback::Of(this, &GameManager::StartGameEvent));
    EventDispatcherExtension::RegisterListener(
        this, EventID::EndGameByEndTime,
        EventCallback::Of(this, &GameManager::EndGameByEndTimeEvent));
}

void GameManager::OnStart() {
    if (!fullCharacter) {
        StartRoutine(CheckRoster());
        return;
    }
    // The sweep takes in whatever fighters it finds, so it has to run before the spawn or it would
    // switch off the new ones too.
    DeactivatePlacedFighters();
    GenCharacters();
}

void GameManager::OnFrame() {
    // A rewarded advert (or an app-open one on resume) freezes the match while it shows.
    engine::Time::SetTimeScale(Config::Pause ? 0.0f : timeScale);
}

// The phase is set here without a StartGame event, so this path by itself starts no sky drops.
engine::Routine GameManager::CheckRoster() {
    co_await engine::WaitSeconds{kRosterCheckDelay};
    characters_.clear();
    for (Character* fighter : engine().FindObjectsOfType<Character>()) {
        characters_.push_back(fighter);
    }
    gameState = GameState::Playing;
}

void GameManager::DeactivatePlacedFighters() {
    for (Character* fighter : engine().FindObjectsOfType<Character>()) {
        fighter->gameObject().SetActive(false);
    }
}

void GameManager::AddItem(Item& item) {
    items_.push_back(&item);
    ++pickupsDropped_;
}

void GameManager::RemoveItem(const Item& item) {
    std::erase_if(items_, [&item](const engine::Ref<Item>& lying) { return lying == &item; });
}

void GameManager::StartGameEvent(engine::Component*, const std::any&) {
    gameState = GameState::Playing;
    StartRoutine(GenItems());
}

void GameManager::EndGameByEndTimeEvent(engine::Component*, const std::any&) {
    gameState = GameState::End;
    fakeDamage = true;
}

void GameManager::CharacterDieEvent(engine::Component*, const std::any& param) {
    Character* dead = FighterIn(param);
    if (!dead) return;
    // The dead fighter leaves the list first, so neither the pick of a new chaser nor the count
    // below includes it.
    std::erase_if(characters_, [dead](const engine::Ref<Character>& c) { return c == dead; });
    // The player's handle goes with the player also once the match is over: the AI, the HUD
    // and the camera would otherwise go on reading a fighter about to be destroyed.
    if (dead->entityType() == EntityType::Player) Player::instance.reset();
    if (gameState == GameState::End) return;
    if (dead->entityType() == EntityType::Enemy) PickEnemyNearestPlayer();
    // With four fighters the third death leaves one and ends the match. End is set before the
    // event goes out, so a later death returns above and posts no second win.
    if (characters_.size() <= 1) {
        gameState = GameState::End;
        fakeDamage = true;
        EventDispatcherExtension::PostEvent(this, EventID::EndGameByWin);
    }
}

void GameManager::CharacterOutScreenEvent(engine::Component*, const std::any& param) {
    // The roster is not touched here; a fighter leaves it through CharacterDieEvent.
    if (Character* gone = FighterIn(param)) engine().Destroy(gone->gameObject());
}

}  // namespace velkarn
