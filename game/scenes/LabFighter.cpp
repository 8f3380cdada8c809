/*
 * Takes its entity type from `kind` after the base setup, then steers by `axisX` on each permitted
 * physics step.
 */
#include "game/scenes/LabFighter.h"

namespace velkarn {

void LabFighter::OnCreate() {
    Character::OnCreate();
    SetEntityType(kind);
}

void LabFighter::OnPhysicsStep() {
    if (!CanStep()) return;
    Steer(axisX);
    BasePhysicsStep();
}

void LabFighter::Face(bool right) {
    if (facingRight != right) Flip();
}

}  // namespace velkarn
