#pragma once

#include "engine/core/Component.h"

namespace velkarn {

class LabFighter;

// Keyboard and gamepad steering of the Sandbox's fighter: the "Horizontal" axis runs, "Jump"
// jumps, "Fire1" (J, the pad's X) goes down and up as the attack button.
class SandboxControls : public engine::Component {
public:
    engine::Ref<LabFighter> fighter;

    void OnFrame() override;
};

}  // namespace velkarn
