/*
 * Drives a scale, a rotation or a glow callback from a clock of its own. Play and Restart capture
 * the rest look, OnFrame moves time_ on, and Apply works out the look from the rest values and the
 * phase, so changes never pile up. Once Play, Pause or Restart has run, OnStart no longer starts
 * the effect.
 */
#include "engine/tween/TweenEffect.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.2831853f;
}  // namespace

void TweenEffect::CaptureRest() {
    // A later Play may come in mid-swell; taking that scale as the rest look would make the object
    // grow.
    if (hasRest_) return;
    hasRest_ = true;
    restScale_ = transform().localScale();
    restRotation_ = transform().localRotation();
}

void TweenEffect::Play() {
    controlled_ = true;
    CaptureRest();
    playing_ = true;
}

void TweenEffect::Pause() {
    controlled_ = true;
    playing_ = false;
}

void TweenEffect::Restart() {
    controlled_ = true;
    CaptureRest();
    time_ = 0;
    Apply();
    playing_ = true;
}

void TweenEffect::OnStart() {
    if (playOnStart && !controlled_) Play();
}

void TweenEffect::OnFrame() {
    if (!playing_ || period <= 0) return;
    time_ += Time::deltaTime();
    if (!loop && time_ >= period) {
        // Phase 0 makes the Apply below restore the rest look, so a single half turn jumps back to
        // its starting angle.
        time_ = 0;
        playing_ = false;
    } else if (loop) {
        time_ = std::fmod(time_, period);  // keeps the phase exact over long runs
    }
    Apply();
}

void TweenEffect::Apply() {
    if (!hasRest_) return;
    const float phase = period > 0 ? time_ / period : 0.0f;
    // With an amount of 0.1, a quarter of the period gives a swell of 0.5 and a scale of 1.05
    // times rest.
    const float swell = 0.5f - 0.5f * std::cos(kTwoPi * phase);  // 0 → 1 → 0 over a period
    switch (kind) {
        case TweenEffectKind::Pulse:
            transform().SetLocalScale(restScale_ * (1 + amount * swell));
            break;
        case TweenEffectKind::Spin:
            transform().SetLocalRotation(restRotation_ + 360.0f * amount * phase);
            break;
        case TweenEffectKind::Glow:
            if (onGlow) onGlow(1 - amount * swell);
            break;
    }
}

}  // namespace engine
