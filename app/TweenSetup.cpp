/*
 * Adds a TweenSystem unless the engine already has one, so a second call changes nothing.
 */
#include "app/TweenSetup.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"

namespace velkarn {

void SetupTweens(engine::Engine& engine) {
    if (!engine.GetSystem<engine::TweenSystem>()) engine.AddSystem<engine::TweenSystem>();
}

}  // namespace velkarn
