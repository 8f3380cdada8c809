/*
 * Holds the running tweens and moves them on at each update. Ending a tween only sets its finished
 * flag; the list shrinks in one place, after the loop, so callbacks may add or kill tweens while
 * it runs.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

TweenHandle TweenSystem::Add(std::shared_ptr<TweenState> tween) {
    tweens_.push_back(tween);
    return TweenHandle(std::move(tween));
}

std::size_t TweenSystem::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished; }));
}

bool TweenSystem::TargetGone(const TweenState& tween) {
    return tween.bound && (!tween.target || tween.target->IsDestroying());
}

void TweenSystem::OnAfterRoutines(float deltaTime) {
    // Tweens started by a completion wait for the next update, so a chain moves one step a frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A shared copy, because a callback that adds a tween may reallocate the list.
        std::shared_ptr<TweenState> tween = tweens_[i];
        if (tween->finished) continue;
        if (TargetGone(*tween)) {
            tween->finished = true;
            continue;
        }
        // Runs once, at the first update. With no start function the tween just waits out its
        // duration and completes.
        if (!tween->apply) tween->apply = tween->start ? tween->start() : TweenState::Apply{};
        tween->elapsed += deltaTime;
        float share = tween->duration > 0 ? std::min(tween->elapsed / tween->duration, 1.0f) : 1.0f;
        if (tween->apply) tween->apply(ApplyEase(tween->ease, share));
        // The apply call may have killed the tween, and then its completion must not run.
        if (share >= 1.0f && !tween->finished) {
            tween->finished = true;
            if (tween->onComplete) tween->onComplete();
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->finished; });
}

void TweenSystem::OnSceneUnloading() {
    for (auto& tween : tweens_) {
        if (!tween->bound) tween->finished = true;
    }
}

}  // namespace engine
