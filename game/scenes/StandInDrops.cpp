/*
 * Supplies pickups on a simple timer: one weapon at the start, then a routine that wakes at a
 * fixed interval and drops a random type above the camera. The manager, arena and camera are
 * looked up again on each pass, so a missing arena or camera costs that one drop and the routine
 * goes on.
 */
#include "game/scenes/StandInDrops.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/match/GameManager.h"
#include "game/match/Item.h"
#include "game/match/Map.h"

namespace velkarn {

namespace {

struct StandInDropTuning {
    float interval = 2.0f;
    std::size_t mostLying = 10;  // no new drop while this many lie about
    float aboveView = 2.0f;      // drops appear this far above the top edge of the view
};
constexpr StandInDropTuning kStandInDrops;

constexpr int kFirstType = static_cast<int>(ItemType::Sword);
// One past the last type, since the integer draw leaves out its upper end. The types from Sword to
// Punch have to stay consecutive in the enum.
constexpr int kTypeEnd = static_cast<int>(ItemType::Punch) + 1;

}  // namespace

void StandInDrops::OnStart() {
    if (Map* arena = Map::instance.get(); arena && arena->adRewardTf) {
        // The draw gives 0 or 1, so gun and sword are equally likely.
        ItemType weapon = engine::Random::Range(0, 2) == 0 ? ItemType::Gun : ItemType::Sword;
        Item::Put(itemPf, arena->adRewardTf->transform().position(), weapon, Item::kRewardWeapon);
    }
    StartRoutine(DropEveryInterval());
}

engine::Routine StandInDrops::DropEveryInterval() {
    for (;;) {
        co_await engine::WaitSeconds{kStandInDrops.interval};
        GameManager* gm = GameManager::instance.get();
        // With nine items lying a tenth is dropped; with ten the turn is skipped. Without a
        // manager there is no count, so drops go on uncapped.
        if (!gm || gm->items().size() < kStandInDrops.mostLying) DropFromAbove();
    }
}

void StandInDrops::DropFromAbove() {
    Map* arena = Map::instance.get();
    engine::Camera* camera = engine::Camera::main();
    if (!arena || arena->maxPos.empty() || !camera) return;
    // Over the arena's columns, within the view when the view shows some of them.
    float halfHeight = camera->orthographicSize;
    float halfWidth = halfHeight * camera->aspect();
    engine::Vec2 centre = camera->transform().position();
    // The first and last entries serve as the outermost columns, so x has to grow along maxPos.
    float low = arena->maxPos.begin()->second.x;
    float high = arena->maxPos.rbegin()->second.x;
    // With columns from 0 to 20, a view from 10 to 26 narrows the range to 10 to 20. A view from
    // 22 to 38 shows no column (22 > 20), so the full range stays.
    if (std::max(low, centre.x - halfWidth) <= std::min(high, centre.x + halfWidth)) {
        low = std::max(low, centre.x - halfWidth);
        high = std::min(high, centre.x + halfWidth);
    }
    ItemType type;
    // Draws again until the type differs from the last one, which needs at least two types in the
    // range to end.
    do {
        type = static_cast<ItemType>(engine::Random::Range(kFirstType, kTypeEnd));
    } while (type == lastDropped_);
    lastDropped_ = type;
    engine::Vec2 at{engine::Random::Range(low, high),
                    centre.y + halfHeight + kStandInDrops.aboveView};
    Item::Put(itemPf, at, type, Item::kSkyDrop);
}

}  // namespace velkarn
