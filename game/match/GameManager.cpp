#include "game/match/GameManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/foundation/Config.h"
#include "game/foundation/MatchPhase.h"
#include "game/match/Item.h"

namespace velkarn {

void GameManager::OnCreate() {
    instance = this;
    MatchPhase::Provide([] { return instance ? instance->gameState : GameState::None; });
    characters_.clear();
}

void GameManager::OnFrame() {
    // A rewarded advert (or an app-open one on resume) freezes the match while it shows.
    engine::Time::SetTimeScale(Config::Pause ? 0.0f : timeScale);
}

void GameManager::AddItem(Item& item) {
    items_.push_back(&item);
}

void GameManager::RemoveItem(const Item& item) {
    std::erase_if(items_, [&item](const engine::Ref<Item>& lying) { return lying == &item; });
}

}  // namespace velkarn
