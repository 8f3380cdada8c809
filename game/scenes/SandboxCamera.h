#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velkarn {

// The Sandbox's camera: glides after one fighter, never showing anything outside the arena's
// camera limits (the middle of the limits when the arena is smaller than the view).
class SandboxCamera : public engine::Component {
public:
    // Takes up the player's fighter by itself as soon as there is one.
    bool followPlayer = false;

    // Starts following, from where the camera would be on that fighter.
    void Follow(engine::GameObject& fighter);
    void OnLateFrame() override;

private:
    engine::Ref<engine::GameObject> target_;

    // Where the camera would like to be: just above the fighter, inside the limits.
    engine::Vec2 Wanted(engine::Vec2 focus) const;
};

}  // namespace velkarn
