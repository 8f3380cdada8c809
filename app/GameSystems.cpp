/*
 * Configures the layers before a physics world is made, and adds a system only when the engine has
 * none of that type, so a second call on the same engine changes no system.
 */
#include "app/GameSystems.h"

#include "engine/core/Engine.h"
#include "engine/core/HeapTrimmer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/GameLayers.h"

namespace velkarn {

void AddGameSystems(engine::Engine& engine) {
    GameLayers::Configure();
    if (!engine.GetSystem<engine::PhysicsWorld>()) engine.AddSystem<engine::PhysicsWorld>();
    if (!engine.GetSystem<engine::UiSystem>()) engine.AddSystem<engine::UiSystem>(engine);
    if (!engine.GetSystem<engine::HeapTrimmer>()) engine.AddSystem<engine::HeapTrimmer>();
}

}  // namespace velkarn
