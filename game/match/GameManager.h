#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/foundation/CharacterInfo.h"
#include "game/foundation/Enums.h"

namespace velkarn {

class Character;
class Item;

// The match's record: its phase, the fighters still in it, the pickups lying in the arena, the
// coins earned, the switches the scene sets, and the time scale imposed on every frame.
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

    void OnCreate() override;
    void OnFrame() override;

private:
    std::vector<engine::Ref<Character>> characters_;
    std::vector<engine::Ref<Item>> items_;
};

}  // namespace velkarn
