#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

// Starting points for tweens. Each reads its start value when it first moves (the next tween
// update), not when it is made. A duration of 0 or less lands on the target at the next update.
// Without a TweenSystem in the engine they log an error and give an empty handle.
class Tween {
public:
    static TweenHandle Move(GameObject& object, Vec2 worldTarget, float duration,
                            Ease ease = Ease::OutQuad);
    static TweenHandle MoveLocal(GameObject& object, Vec2 localTarget, float duration,
                                 Ease ease = Ease::OutQuad);
    static TweenHandle Scale(GameObject& object, Vec2 targetScale, float duration,
                             Ease ease = Ease::OutQuad);
    // Calls apply with values from `from` to `to`. It ends at the next scene change unless it
    // is linked to an object (LinkTo), and then it ends with that object.
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> apply,
                             Ease ease = Ease::OutQuad);

private:
    static TweenHandle Start(GameObject* object, TweenState::Start start, float duration,
                             Ease ease);
    // Moves one of the transform's vectors (read through `get`, written through `set`).
    static TweenHandle Vector(GameObject& object, Vec2 (Transform::*get)() const,
                              void (Transform::*set)(Vec2), Vec2 target, float duration, Ease ease);
};

}  // namespace engine
