#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/Enums.h"

namespace velkarn {

class Character;
class Item;

// One match in the match scene. Its record: the phase, the fighters still in the match, the
// pickups lying in the arena, the coins earned, the switches the scene sets, and the time scale
// imposed on every frame. Its behaviour: on the first frame it drops the four fighters onto the
// arena and a first weapon at the reward point, and sets the enemy nearest the player on the
// player; once the match starts it drops pickups from the sky; it ends the match when at most
// one fighter is left or the clock runs out.
class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> instance;

    bool fullCharacter = true;
    bool fakeDamage = true;
    float timeScale = 0.2f;
    bool playerNoDamage = false;
    engine::TemplatePtr playerPf;
    engine::TemplatePtr enemyPf;
    engine::TemplatePtr itemPf;
    std::vector<CharacterInfo> characterInfoes;

    // What the player's fighter is called: the typed name, else the roster's name for its
    // colour, else the worn set's name. The fighter asks again when the player changes look.
    static std::string PlayerDisplayName(const std::vector<CharacterInfo>& roster,
                                         const std::string& skinName, SkinColor color);
    GameState gameState = GameState::None;
    std::int32_t gameCoin = 0;

    // Fighters act while the match is being played or has ended, not during the countdown.
    bool IsPlaying() const {
        return gameState == GameState::Playing || gameState == GameState::End;
    }

    const std::vector<engine::Ref<Character>>& characters() const { return characters_; }
    const std::vector<engine::Ref<Item>>& items() const { return items_; }
    // A pickup put into the arena is listed; one that goes takes itself off the list.
    void AddItem(Item& item);
    void RemoveItem(const Item& item);
    // Every pickup put into the arena in this match, the reward weapon included.
    std::int32_t pickupsDropped() const { return pickupsDropped_; }

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void StartGameEvent(engine::Component* sender, const std::any& param);
    void EndGameByEndTimeEvent(engine::Component* sender, const std::any& param);

private:
    void CharacterDieEvent(engine::Component* sender, const std::any& param);
    void CharacterOutScreenEvent(engine::Component* sender, const std::any& param);

    // A layout for trying out an arena: the fighters already placed in the scene fight.
    engine::Routine CheckRoster();
    void DeactivatePlacedFighters();

    // The spawn (GameManagerSpawn.cpp).
    void GenCharacters();
    void DrawEnemyNames();
    void DrawEnemyFlags();
    void SpawnEnemies(SkinColor playerColor);
    void SpawnPlayer(const std::string& skinName, const std::string& displayName);
    Character& Spawn(const engine::TemplatePtr& tpl, engine::Vec2 ground);
    void PickEnemyNearestPlayer();

    // The pickups (GameManagerDrops.cpp).
    engine::Routine RewardItem();
    engine::Routine GenItems();
    void DropFromSky(float minX, float maxX);

    std::vector<engine::Ref<Character>> characters_;
    std::vector<engine::Ref<Item>> items_;
    ItemType lastDroppedType_ = ItemType::None;
    std::int32_t pickupsDropped_ = 0;
};

}  // namespace velkarn
