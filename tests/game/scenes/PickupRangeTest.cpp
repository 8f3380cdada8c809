/*
 * Runs the PickupRange scene with a fixed random seed and waits for a bullet to appear and for the
 * enemy fighter to lose health, all without any input.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/fighters/Bullet.h"
#include "game/foundation/Config.h"
#include "game/scenes/ArenaTemplate.h"
#include "game/scenes/LabFighter.h"
#include "game/scenes/Scenes.h"

namespace velkarn {
namespace {

TEST(PickupRange, TheShooterTakesTheGunAndItsShotsHurtTheTarget) {
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    ArenaTemplate::RegisterLoader();
    engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
    engine::Random::Seed(5);
    Config::Reset();
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsWorld>();
    engine.AddSystem<engine::TweenSystem>();
    engine.AddSystem<engine::UiSystem>(engine);
    RegisterScenes(engine.scenes());
    ASSERT_TRUE(engine.scenes().LoadScene("PickupRange"));
    engine.Tick(1.0f / 60.0f);

    Character* target = nullptr;
    // Both fighters are of the same class, so the entity type tells the target from the shooter.
    for (LabFighter* f : engine.FindObjectsOfType<LabFighter>()) {
        if (f->entityType() == EntityType::Enemy) target = f;
    }
    ASSERT_TRUE(target);
    const int hp = target->currentHp();
    bool shotSeen = false;
    // At most 240 steps of 1/60 s, or four seconds, ending at the first loss of health. Bullets
    // are looked for before each step, so a shot is noticed in the frame after it was made.
    for (int i = 0; i < 60 * 4 && target->currentHp() == hp; ++i) {
        shotSeen = shotSeen || !engine.FindObjectsOfType<Bullet>().empty();
        engine.Tick(1.0f / 60.0f);
    }
    EXPECT_TRUE(shotSeen);
    EXPECT_LT(target->currentHp(), hp);
    Config::Reset();
}

}  // namespace
}  // namespace velkarn
