#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/tilemap/TiledMapTemplate.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/Scenes.h"

namespace velkarn::test {

// What the game's scenes need to load and run as the program runs them, with saved data in
// memory and the random generator seeded, so that a run repeats.
inline void PrepareSceneEngine(engine::Engine& engine) {
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    engine::TiledMapTemplate::RegisterLoader();
    engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
    engine::Random::Seed(7);
    engine.AddSystem<engine::PhysicsWorld>();
    engine.AddSystem<engine::TweenSystem>();
    engine.AddSystem<engine::UiSystem>(engine);
    RegisterScenes(engine.scenes());
}

}  // namespace velkarn::test
