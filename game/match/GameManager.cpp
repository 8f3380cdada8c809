#include "game/match/GameManager.h"

#include "engine/core/Time.h"

namespace velkarn {

void GameManager::OnCreate() {
    instance = this;
    characters_.clear();
}

void GameManager::OnFrame() { engine::Time::SetTimeScale(timeScale); }

}  // namespace velkarn
