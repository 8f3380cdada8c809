#pragma once

#include <any>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace velkarn {

class Character;

// The match camera. It glides after the player's fighter while the player lives, then after a
// living enemy drawn at random, and never shows anything outside the arena's camera limits.
// When the player falls into a death zone it also stages the end of the body: held still for a
// second, then lifted off the top of the screen, then reported gone.
class CameraController : public engine::Component {
public:
    static inline engine::Ref<CameraController> instance;

    // The visible area, from the camera on this object (or the main one) when created.
    float width = 0.0f;
    float height = 0.0f;
    // Where the camera glides to; `kNoTarget` until there has been something to look at.
    static constexpr engine::Vec2 kNoTarget{10000.0f, 10000.0f};
    engine::Vec2 target = kNoTarget;
    engine::Ref<Character> follower;  // the enemy followed once the player is not
    bool followPlayer = true;
    bool mPause = false;  // while set the camera does not move (the wardrobe is open)

    void OnCreate() override;
    void OnLateFrame() override;

    void PauseMove(bool pause) { mPause = pause; }

private:
    void CharacterDiedEvent(engine::Component* sender, const std::any& param);
    // A living enemy other than `dead`; the current follower stays while it is one.
    void PickFollower(const Character* dead);
    engine::Routine FallOut(engine::Ref<Character> dead);
    // The arena's camera limits, lower-left and upper-right; none without an arena.
    struct Box {
        engine::Vec2 low, high;
    };
    std::optional<Box> Limits() const;
    // Where the view may be centred to show `wanted` without leaving the limits.
    engine::Vec2 Clamped(engine::Vec2 wanted, const Box& limits) const;
};

}  // namespace velkarn
