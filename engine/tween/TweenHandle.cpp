/*
 * Changes the state shared with the tween system; on an empty handle each call does nothing.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill() {
    // The system skips a finished tween and drops it at its next update.
    if (state_) state_->finished = true;
}

TweenHandle& TweenHandle::LinkTo(GameObject& owner) {
    if (state_) {
        state_->target = Ref<GameObject>(owner);
        state_->bound = true;
    }
    return *this;
}

}  // namespace engine
