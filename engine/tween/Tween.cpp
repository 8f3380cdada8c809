/*
 * Builds tweens as nested functions and hands them to the TweenSystem. Move, MoveLocal and Scale
 * give Vector a getter and setter of Transform; Vector and Float wrap their work in a start
 * function, which Start packs with duration and ease into a shared state. The system calls the
 * start function once, then calls what it returned with the eased share at each update.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// t is not clamped, so back eases can overshoot: from 0 to 10, a share of 1.1 gives 11.
Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
}  // namespace

TweenHandle Tween::Start(GameObject* object, TweenState::Start start, float duration, Ease ease) {
    Engine& engine = object ? object->engine() : Engine::Get();
    TweenSystem* system = engine.GetSystem<TweenSystem>();
    if (!system) {
        Log::Error("A tween was asked for, but the engine has no TweenSystem");
        return {};
    }
    auto state = std::make_shared<TweenState>();
    state->start = std::move(start);
    state->duration = duration;
    state->ease = ease;
    TweenHandle handle = system->Add(std::move(state));
    // The closures made by Vector hold a plain reference to the transform. The link makes the
    // system check the object before it calls them.
    if (object) handle.LinkTo(*object);
    return handle;
}

TweenHandle Tween::Vector(GameObject& object, Vec2 (Transform::*get)() const,
                          void (Transform::*set)(Vec2), Vec2 target, float duration, Ease ease) {
    Transform& t = object.transform();
    return Start(
        &object,
        [&t, get, set, target] {
            // The start is kept for the whole tween, so each step is worked out from it and not
            // from the last position, and rounding errors do not add up.
            Vec2 from = (t.*get)();
            return [&t, set, from, target](float e) { (t.*set)(Mix(from, target, e)); };
        },
        duration, ease);
}

TweenHandle Tween::Move(GameObject& object, Vec2 worldTarget, float duration, Ease ease) {
    return Vector(object, &Transform::position, &Transform::SetPosition, worldTarget, duration,
                  ease);
}

TweenHandle Tween::MoveLocal(GameObject& object, Vec2 localTarget, float duration, Ease ease) {
    return Vector(object, &Transform::localPosition, &Transform::SetLocalPosition, localTarget,
                  duration, ease);
}

TweenHandle Tween::Scale(GameObject& object, Vec2 targetScale, float duration, Ease ease) {
    return Vector(object, &Transform::localScale, &Transform::SetLocalScale, targetScale, duration,
                  ease);
}

TweenHandle Tween::Float(float from, float to, float duration, std::function<void(float)> apply,
                         Ease ease) {
    return Start(
        nullptr,
        [from, to, apply = std::move(apply)]() -> TweenState::Apply {
            return [from, to, apply](float e) {
                if (apply) apply(Lerp(from, to, e));
            };
        },
        duration, ease);
}

}  // namespace engine
