#pragma once

#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

// One running tween, shared by the system that moves it and the handles that control it.
struct TweenState {
    using Apply = std::function<void(float eased)>;
    // Reads the start values when the tween first moves and gives what applies the eased share.
    using Start = std::function<Apply()>;

    Start start;
    Apply apply;
    std::function<void()> onComplete;
    Ref<GameObject> target;  // a tween bound to an object ends with it, silently
    bool bound = false;
    float duration = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool finished = false;
};

// Controls a tween from outside. An empty handle (no tween system was there) does nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    // Runs once when the tween reaches its end; never after Kill or the target's destruction.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Ends the tween where it is, without its completion.
    void Kill();
    // Ends the tween silently when this object goes (Move, MoveLocal and Scale bind their own).
    TweenHandle& LinkTo(GameObject& owner);
    bool IsActive() const { return state_ && !state_->finished; }
    explicit operator bool() const { return state_ != nullptr; }

private:
    std::shared_ptr<TweenState> state_;
};

}  // namespace engine
