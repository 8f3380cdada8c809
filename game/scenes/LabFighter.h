#pragma once

#include "game/fighters/Character.h"

namespace velkarn {

// A fighter steered by the FighterLab's script instead of a player or the AI: the script holds a
// wished direction and presses the buttons through the controller seam; the fighter's own
// steering does the rest.
class LabFighter : public Character {
public:
    EntityType kind = EntityType::Enemy;
    float axisX = 0.0f;

    void OnCreate() override;
    void OnPhysicsStep() override;

    void Face(bool right);
};

}  // namespace velkarn
