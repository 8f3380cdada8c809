/*
 * Builds the match services on a bare engine and checks that the shared object pool comes out
 * filled in advance: 8 hit effects, 10 bullets and 12 pickups, each list looked up by the template
 * it is kept under.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "game/foundation/ObjectPool.h"
#include "game/scenes/FighterTemplates.h"
#include "game/scenes/ItemTemplate.h"
#include "game/scenes/MatchServices.h"

namespace velkarn {
namespace {

TEST(MatchServices, ThePoolStartsWithItsHitBurstsShotsAndPickupsMade) {
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    engine::Engine engine;
    BuildMatchServices(engine);
    ObjectPool* pool = ObjectPool::Instance.get();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->ListSize(pool->hitEffectPf), 8u);
    EXPECT_EQ(pool->ListSize(FighterTemplates::Bullet()), 10u);
    EXPECT_EQ(pool->ListSize(ItemTemplate::Pickup()), 12u);
}

}  // namespace
}  // namespace velkarn
