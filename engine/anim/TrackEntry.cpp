#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A frame that spans more loops than this (a tiny duration, a huge time scale) skips ahead
// instead of raising every one of them.
constexpr long kMaxCompletionsPerUpdate = 100;
}  // namespace

float TrackEntry::animationTime() const {
    const double d = animation_->duration;
    if (d <= 0) return 0.0f;
    if (!loop_) return static_cast<float>(std::min(time_, d));
    return static_cast<float>(std::clamp(time_ - static_cast<double>(completions_) * d, 0.0, d));
}

TrackEntry& TrackEntry::OnComplete(CompleteHandler handler) {
    if (handler) onComplete_.push_back(std::move(handler));
    return *this;
}

TrackEntry& TrackEntry::OnEvent(EventHandler handler) {
    if (handler) onEvent_.push_back(std::move(handler));
    return *this;
}

void TrackEntry::Advance(double dt) {
    if (dt < 0) dt = 0;  // figures never play backwards
    const double d = animation_->duration;
    const double from = time_;
    const double to = from + dt;
    time_ = to;

    if (!loop_ || d <= 0) {
        // A looping entry without length completes once per update that moves time.
        bool ends = loop_ ? dt > 0 : completions_ == 0 && to >= d;
        if (!loop_ && completions_ > 0) return;
        double start = loop_ ? 0.0 : from;
        if (!RaiseEvents(start, std::min(to, d), ends)) return;
        if (ends) {
            ++completions_;
            RaiseComplete();
        }
        return;
    }

    // Loop ends are counted, not derived from the time, so rounding never raises one twice.
    double local = from - static_cast<double>(completions_) * d;
    for (long raised = 0; to >= static_cast<double>(completions_ + 1) * d; ++raised) {
        if (raised == kMaxCompletionsPerUpdate) {
            completions_ = static_cast<long>(std::floor(to / d));
            return;
        }
        if (!RaiseEvents(local, d, true)) return;
        ++completions_;
        if (!RaiseComplete()) return;
        local = 0;
    }
    RaiseEvents(local, to - static_cast<double>(completions_) * d, false);
}

bool TrackEntry::RaiseEvents(double from, double to, bool includeEnd) {
    if (onEvent_.empty()) return current_;
    for (const AnimationEvent& e : animation_->events) {
        if (e.time < from) continue;
        if (e.time > to || (e.time == to && !includeEnd)) break;
        for (std::size_t i = 0; i < onEvent_.size(); ++i) {
            EventHandler handler = onEvent_[i];  // a handler may subscribe more
            handler(*this, e);
            if (!current_) return false;
        }
    }
    return current_;
}

bool TrackEntry::RaiseComplete() {
    for (std::size_t i = 0; i < onComplete_.size(); ++i) {
        CompleteHandler handler = onComplete_[i];
        handler(*this);
        if (!current_) return false;
    }
    return current_;
}

}  // namespace engine
