#pragma once

#include "game/fighters/Character.h"

namespace velkarn {

// A fighter steered by the FighterLab's script instead of a player or the AI: it holds a wished
// direction, starts jumps and attacks when told, and applies them as a controller would.
class LabFighter : public Character {
public:
    EntityType kind = EntityType::Enemy;
    float axisX = 0.0f;

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    // The first press jumps, a press in the air is the high kick.
    void PressJump() { wantJump_ = true; }
    // Holding the attack button on the ground charges the power attack.
    void PressAttack();
    void ReleaseAttack();
    void Face(bool right);

private:
    void Steer();
    void Land();

    bool wantJump_ = false;
};

}  // namespace velkarn
