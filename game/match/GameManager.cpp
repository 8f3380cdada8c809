#include "game/match/GameManager.h"

#include "engine/core/Time.h"
#include "game/foundation/MatchPhase.h"

namespace velkarn {

void GameManager::OnCreate() {
    instance = this;
    MatchPhase::Provide([] { return instance ? instance->gameState : GameState::None; });
    characters_.clear();
}

void GameManager::OnFrame() {
    engine::Time::SetTimeScale(timeScale);
}

}  // namespace velkarn
