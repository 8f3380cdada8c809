/*
 * Works out filter coefficients from cutoff frequencies. Neither Set touches the running state, so
 * a filter can be re-tuned in the middle of a sound.
 */
#include "engine/audio/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void StateVariableFilter::Set(double cutoffHz, double resonance, double sampleRate) {
    // Kept below half the sample rate, where the tangent below would shoot off to infinity.
    const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.49);
    const double g = std::tan(std::numbers::pi * fc / sampleRate);
    k_ = 2.0 - 1.96 * std::clamp(resonance, 0.0, 1.0);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
    c11_ = 2.0 * a1_ - 1.0;
    c12_ = -2.0 * a2_;
    c21_ = 2.0 * a2_;
    c22_ = 1.0 - 2.0 * a3_;
    b1_ = 2.0 * a2_;
    b2_ = 2.0 * a3_;
}

void OnePoleHighPass::Set(double cutoffHz, double sampleRate) {
    const double rc = 1.0 / (2.0 * std::numbers::pi * std::max(cutoffHz, 1.0));
    const double dt = 1.0 / sampleRate;
    a_ = rc / (rc + dt);
}

float OnePoleHighPass::Process(float in) {
    // A constant input adds nothing after its first sample, so the output shrinks by `a_` each
    // time towards 0.
    prevOut_ = a_ * (prevOut_ + in - prevIn_);
    prevIn_ = in;
    return static_cast<float>(prevOut_);
}

}  // namespace engine
