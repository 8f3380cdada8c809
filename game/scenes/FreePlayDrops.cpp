/*
 * Puts one random weapon at the map's reward point when the scene starts, then announces
 * StartGame.
 */
#include "game/scenes/FreePlayDrops.h"

#include "engine/core/Random.h"
#include "game/foundation/EventDispatcher.h"
#include "game/match/Item.h"
#include "game/match/Map.h"

namespace velkarn {

namespace {
constexpr ItemType kRewardWeapons[] = {ItemType::Gun, ItemType::Sword, ItemType::Punch};
}

void FreePlayDrops::OnStart() {
    if (Map* arena = Map::instance.get(); arena && arena->adRewardTf) {
        ItemType weapon =
            kRewardWeapons[engine::Random::Range(0, static_cast<int>(std::size(kRewardWeapons)))];
        Item::Put(itemPf, arena->adRewardTf->transform().position(), weapon, Item::kRewardWeapon);
    }
    // Posted outside the check, so the event goes out even without a map or a reward point.
    EventDispatcherExtension::PostEvent(this, EventID::StartGame);
}

}  // namespace velkarn
