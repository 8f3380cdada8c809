/*
 * Fills the arena with fighters at the start of a match. Enemies are spawned first, each using up
 * a roster entry and a spawn column of the map, and the player then takes one of the columns they
 * left. Names and flags for the enemies are drawn into Config, where later matches find them
 * again. Once everyone is listed, the enemy nearest the player is set to chase; the same pick runs
 * again whenever an enemy dies.
 */
#include <cassert>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "game/fighters/Character.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/PlayerName.h"
#include "game/foundation/StringDefine.h"
#include "game/match/GameManager.h"
#include "game/match/Map.h"
#include "game/match/SpawnRule.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinUtils.h"

namespace velkarn {

namespace {

// One place in the match is kept for the player.
constexpr int kEnemies = SpawnRule::fighters - 1;

// A uniform pick from [0, count); the caller makes sure there is something to pick.
std::size_t Draw(std::size_t count) {
    return static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(count)));
}

// Cuts at each comma and trims nothing: "Ann,,Bo" gives "Ann", "" and "Bo". The text after the
// last comma is added outside the loop, so the result holds at least one name, an empty one for
// empty text.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t from = 0;
    for (std::size_t comma; (comma = text.find(',', from)) != std::string::npos; from = comma + 1) {
        names.push_back(text.substr(from, comma - from));
    }
    names.push_back(text.substr(from));
    return names;
}

// The spawn columns the player may take: those near the middle of the arena, or any when none
// of those is left.
std::vector<engine::Vec2> PlayerColumns(const std::map<std::int32_t, engine::Vec2>& columns) {
    std::vector<engine::Vec2> near, all;
    for (const auto& [column, ground] : columns) {
        all.push_back(ground);
        if (SpawnRule::NearMiddle(column)) near.push_back(ground);
    }
    // Both lists are gathered in one pass, so the fallback needs no second walk. The result is
    // empty only when there are no columns at all, which SpawnPlayer has to handle.
    return near.empty() ? all : near;
}

}  // namespace

void GameManager::GenCharacters() {
    characters_.clear();
    if (!playerPf || !enemyPf) {
        engine::Log::Error("GameManager: no fighter templates; nobody is dropped");
        return;
    }
    std::string skinName = SkinUtils::GetCurrentPlayerSkinName();
    SkinColor color = SkinUtils::GetCurrentPlayerColor();
    std::string displayName = PlayerDisplayName(characterInfoes, skinName, color);
    // A names asset that failed to load leaves the table empty, so the next match tries again.
    if (Config::CharNames.empty()) DrawEnemyNames();
    if (Config::FlagSprites.empty()) DrawEnemyFlags();
    // The order matters: enemies remove their columns from the map before the player chooses among
    // the rest, and the chaser can be picked only when both sides are in the arena.
    SpawnEnemies(color);
    SpawnPlayer(skinName, displayName);
    StartRoutine(RewardItem());
    PickEnemyNearestPlayer();
}

// The first source that applies decides. In colour mode a roster without that colour gives an
// empty name and does not fall through to the set's name; a set that is not found gives an empty
// name as well.
std::string GameManager::PlayerDisplayName(const std::vector<CharacterInfo>& roster,
                                           const std::string& skinName, SkinColor color) {
    std::string chosen = SavedPlayerName();
    if (!chosen.empty()) return chosen;
    if (SkinUtils::SkinIsColor()) {
        for (const CharacterInfo& entry : roster) {
            if (entry.skinName == color) return entry.charName;
        }
        return {};
    }
    SkinData* set = SkinData::GetSkinByName(skinName);
    return set ? set->name : std::string{};
}

// Drawn once per run, so the AI keeps its names from one match to the next.
void GameManager::DrawEnemyNames() {
    std::optional<std::string> text = engine::Resources::LoadText("names");
    if (!text) {
        engine::Log::Error(
            "GameManager: the names asset is missing; the AI keeps its roster names");
        return;
    }
    std::vector<std::string> names = SplitNames(*text);
    for (SkinColor colour : SkinUtils::kColors) {
        if (names.empty()) break;
        // Each drawn name is copied out and then erased, so no list entry is used twice. With
        // fewer names than colours, the last colours get no entry.
        auto pick = names.begin() + static_cast<std::ptrdiff_t>(Draw(names.size()));
        Config::CharNames[std::string(ToString(colour))] = *pick;
        names.erase(pick);
    }
}

// Four distinct country flags, none the player's own and none a plain colour's. The draw stops
// when the flags run out; the fighters left over show none.
void GameManager::DrawEnemyFlags() {
    // Works on a copy, because the draw erases flags and the shared table has to stay whole.
    std::map<std::string, SpritePtr> flags = Config::NameFlagSprirePair;
    std::string playerFlag = engine::Prefs::GetString(StringDefine::PlayerFlagName, "");
    if (!playerFlag.empty()) flags.erase(playerFlag);
    for (SkinColor colour : SkinUtils::kColors) flags.erase(std::string(ToString(colour)));
    for (SkinColor colour : SkinUtils::kColors) {
        if (flags.empty()) break;
        auto pick = std::next(flags.begin(), static_cast<std::ptrdiff_t>(Draw(flags.size())));
        Config::FlagSprites[std::string(ToString(colour))] = pick->second;
        flags.erase(pick);
    }
}

// Each round erases the roster entry and the column it drew, so no two enemies share either. If
// four entries include one in the player's colour, three remain, enough for three enemies. Running
// out of entries or columns stops the spawn with fewer enemies.
void GameManager::SpawnEnemies(SkinColor playerColor) {
    std::vector<CharacterInfo> entries;
    for (const CharacterInfo& entry : characterInfoes) {
        if (entry.skinName != playerColor) entries.push_back(entry);
    }
    Map* arena = Map::instance.get();
    for (int i = 0; i < kEnemies; ++i) {
        if (entries.empty() || !arena || arena->maxPos.empty()) {
            engine::Log::Error("GameManager: no roster entry or spawn column left for an enemy");
            return;
        }
        auto entry = entries.begin() + static_cast<std::ptrdiff_t>(Draw(entries.size()));
        auto column = std::next(arena->maxPos.begin(),
                                static_cast<std::ptrdiff_t>(Draw(arena->maxPos.size())));
        // The position is copied first, since erasing the column ends the iterator's validity.
        engine::Vec2 ground = column->second;
        arena->maxPos.erase(column);
        Character& enemy = Spawn(enemyPf, ground);
        characters_.push_back(&enemy);
        enemy.InitInfo(std::string(ToString(entry->skinName)), entry->charName, true);
        entries.erase(entry);
    }
}

void GameManager::SpawnPlayer(const std::string& skinName, const std::string& displayName) {
    std::vector<engine::Vec2> columns;
    // The column the player takes stays in maxPos, so it still counts towards the range GenItems
    // reads for the sky drops.
    if (Map::instance) columns = PlayerColumns(Map::instance->maxPos);
    if (columns.empty()) {
        engine::Log::Error(
            "GameManager: no spawn column left for the player; dropping it mid-arena");
        // Gives the draw below one entry to pick, since Draw must not be called with a count of
        // zero.
        columns.push_back({});
    }
    Character& player = Spawn(playerPf, columns[Draw(columns.size())]);
    player.InitInfo(skinName, displayName, true);
    characters_.push_back(&player);
}

// The fighter starts dropHeight above the ground point and falls onto it. The template must hold a
// Character; the returned reference lasts as long as the new object.
Character& GameManager::Spawn(const engine::TemplatePtr& tpl, engine::Vec2 ground) {
    engine::GameObject& go =
        engine().Instantiate(*tpl, {ground.x, ground.y + SpawnRule::dropHeight});
    auto* fighter = go.GetComponent<Character>();
    assert(fighter && "a fighter template holds a Character");
    return *fighter;
}

// Who chases the player: the enemy nearest to it across, the earlier one on a tie. A chaser
// stays one, so after a few deaths more than one may be after the player.
void GameManager::PickEnemyNearestPlayer() {
    Player* player = Player::instance.get();
    if (!player || !player->IsLive()) return;
    float playerX = player->transform().position().x;
    Character* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // The list also holds the player, which the type check skips. With the player at x 3 and
    // enemies at -1, 5 and 1, the distances are 4, 2 and 2; the strict comparison keeps the enemy
    // at 5, which came first.
    for (const engine::Ref<Character>& fighter : characters_) {
        if (!fighter || fighter->entityType() != EntityType::Enemy) continue;
        float distance = std::fabs(fighter->transform().position().x - playerX);
        if (distance < best) {
            best = distance;
            nearest = fighter.get();
        }
    }
    // With no enemy left there is nobody to send.
    if (auto* enemy = dynamic_cast<Enemy*>(nearest)) enemy->followPlayer = true;
}

}  // namespace velkarn
