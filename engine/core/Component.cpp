/*
 * Switches a component on and off, and passes its routines to the engine.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) engine().switchedOn_ = true;
    // Until then only the flag changes; RunCreation or ObjectActivated runs OnEnable later.
    if (!created_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enableHookRan_) {
        // Set before the hook, which may call SetEnabled itself.
        enableHookRan_ = true;
        OnEnable();
    } else if (!enabled && enableHookRan_) {
        enableHookRan_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return engine().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    engine().StopRoutinesOf(*this);
}

}  // namespace engine
