#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/match/GameManager.h"
#include "game/match/Item.h"
#include "game/match/Map.h"

namespace velkarn {

namespace {

// How the arena gets its pickups: the first weapon soon after the drop, then one from the sky
// every interval while the arena is not crowded.
struct DropTuning {
    float rewardDelay = 0.5f;
    float interval = 2.0f;
    // With more pickups than this lying about, a tick drops nothing.
    std::size_t mostLying = 9;
    // Sky drops appear this far above the top edge of the view.
    float aboveView = 2.0f;
};
constexpr DropTuning kDrops;

constexpr ItemType kRewardWeapons[] = {ItemType::Gun, ItemType::Sword, ItemType::Punch};
// Pickups from the sky: every type but None ([Sword, Punch] as numbers).
constexpr int kFirstSkyType = static_cast<int>(ItemType::Sword);
constexpr int kSkyTypeEnd = static_cast<int>(ItemType::Punch) + 1;

// The part of [minX, maxX] under the camera's view; when the view is wholly beside what is left
// of the arena's columns, the whole of [minX, maxX].
std::pair<float, float> DropRange(float viewLeft, float viewRight, float minX, float maxX) {
    float low = std::max(viewLeft, minX);
    float high = std::min(viewRight, maxX);
    if (low > high) return {minX, maxX};
    return {low, high};
}

}  // namespace

engine::Routine GameManager::RewardItem() {
    co_await engine::WaitSeconds{kDrops.rewardDelay};
    Map* arena = Map::instance.get();
    if (!arena || !arena->adRewardTf) co_return;
    ItemType weapon =
        kRewardWeapons[engine::Random::Range(0, static_cast<int>(std::size(kRewardWeapons)))];
    Item::Put(itemPf, arena->adRewardTf->transform().position(), weapon, Item::kRewardWeapon);
}

engine::Routine GameManager::GenItems() {
    // Only the columns the enemies did not take bound the drops.
    Map* arena = Map::instance.get();
    if (!arena || arena->maxPos.empty()) co_return;
    float minX = arena->maxPos.begin()->second.x;
    float maxX = arena->maxPos.rbegin()->second.x;
    lastDroppedType_ = ItemType::None;
    co_await engine::WaitSeconds{kDrops.interval};
    // The drops go on after the match has ended, until the scene goes.
    for (;;) {
        if (items_.size() <= kDrops.mostLying) DropFromSky(minX, maxX);
        co_await engine::WaitSeconds{kDrops.interval};
    }
}

void GameManager::DropFromSky(float minX, float maxX) {
    engine::Camera* camera = engine::Camera::main();
    engine::Vec2 centre = camera ? camera->transform().position() : engine::Vec2{};
    float halfHeight = camera ? camera->orthographicSize : 0.0f;
    float halfWidth = camera ? halfHeight * camera->aspect() : 0.0f;
    auto [low, high] = DropRange(centre.x - halfWidth, centre.x + halfWidth, minX, maxX);
    engine::Vec2 at{engine::Random::Range(low, high), centre.y + halfHeight + kDrops.aboveView};
    // Never the same type twice running.
    ItemType type;
    do {
        type = static_cast<ItemType>(engine::Random::Range(kFirstSkyType, kSkyTypeEnd));
    } while (type == lastDroppedType_);
    lastDroppedType_ = type;
    Item::Put(itemPf, at, type, Item::kSkyDrop);
}

}  // namespace velkarn
