#include "game/match/MapManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/foundation/Config.h"
#include "game/match/Map.h"

namespace velkarn {

namespace {

// Arena 6 exists in the numbering but is never played.
constexpr std::int32_t kUnplayedArena = 6;

// Every value but the previous one; the previous one too when nothing else is left, so that a
// single choice is taken again instead of being drawn for ever.
template <class T>
std::vector<T> AllBut(std::vector<T> values, T previous) {
    std::vector<T> others;
    std::copy_if(values.begin(), values.end(), std::back_inserter(others),
                 [previous](T v) { return v != previous; });
    return others.empty() ? values : others;
}

}  // namespace

void MapManager::OnCreate() {
    ShowBackdrop();
    if (!realMap) return;
    DeactivateOldArenas();
    LoadArena();
}

void MapManager::ShowBackdrop() {
    if (skySps.empty()) {
        engine::Log::Error("MapManager: no backdrop to show");
        return;
    }
    std::vector<std::int32_t> indices(skySps.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::int32_t>(i);
    indices = AllBut(std::move(indices), Config::lastBg);
    Config::lastBg = indices[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(indices.size())))];
    if (bgImg) bgImg->sprite = skySps[static_cast<std::size_t>(Config::lastBg)];
}

void MapManager::DeactivateOldArenas() {
    for (Map* map : engine().FindObjectsOfType<Map>()) map->gameObject().SetActive(false);
}

std::vector<std::int32_t> MapManager::ArenaNumbers(std::int32_t maxMap) {
    std::vector<std::int32_t> numbers;
    for (std::int32_t n = 1; n < maxMap; ++n) {
        if (n != kUnplayedArena) numbers.push_back(n);
    }
    return numbers;
}

std::string MapManager::ArenaName(std::int32_t number) {
    return "Mapnew/Map" + std::to_string(number);
}

std::vector<std::int32_t> MapManager::ArenaChoices() const {
    std::vector<std::int32_t> numbers = ArenaNumbers(maxMap);
    if (numbers.empty()) return numbers;
    return AllBut(std::move(numbers), Config::lastMap);
}

void MapManager::LoadArena() {
    std::vector<std::int32_t> choices = ArenaChoices();
    if (choices.empty()) {
        engine::Log::Error("MapManager: maxMap " + std::to_string(maxMap) +
                           " leaves no arena to play");
        return;
    }
    // An arena whose file does not load (its loader has said why) gives way to another one.
    while (!choices.empty()) {
        auto pick = choices.begin() + engine::Random::Range(0, static_cast<int>(choices.size()));
        std::int32_t number = *pick;
        choices.erase(pick);
        if (auto arena = engine::Resources::LoadTemplate(ArenaName(number))) {
            Config::lastMap = number;
            engine().Instantiate(*arena);
            return;
        }
    }
}

}  // namespace velkarn
