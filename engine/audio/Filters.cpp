#include "engine/audio/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void StateVariableFilter::Set(double cutoffHz, double resonance, double sampleRate) {
    const double fc = std::clamp(cutoffHz, 10.0, sampleRate * 0.49);
    const double g = std::tan(std::numbers::pi * fc / sampleRate);
    k_ = 2.0 - 1.96 * std::clamp(resonance, 0.0, 1.0);
    // The trapezoidal filter's gains; its state steps by them.
    const double a1 = 1.0 / (1.0 + g * (g + k_));
    const double a2 = g * a1;
    const double a3 = g * a2;
    c11_ = 2.0 * a1 - 1.0;
    c12_ = -2.0 * a2;
    c21_ = 2.0 * a2;
    c22_ = 1.0 - 2.0 * a3;
    b1_ = 2.0 * a2;
    b2_ = 2.0 * a3;
}

void OnePoleHighPass::Set(double cutoffHz, double sampleRate) {
    const double rc = 1.0 / (2.0 * std::numbers::pi * std::max(cutoffHz, 1.0));
    const double dt = 1.0 / sampleRate;
    a_ = rc / (rc + dt);
}

float OnePoleHighPass::Process(float in) {
    prevOut_ = a_ * (prevOut_ + in - prevIn_);
    prevIn_ = in;
    return static_cast<float>(prevOut_);
}

}  // namespace engine
