#pragma once

namespace engine {

// A resonant state-variable filter (trapezoidal form: stable at any cutoff). One call gives
// the low, band and high outputs of the same input.
class StateVariableFilter {
public:
    struct Out {
        float low, band, high;
    };
    // resonance 0..1: 0 is gentle, near 1 rings.
    void Set(double cutoffHz, double resonance, double sampleRate);
    // Here rather than out of line: a note calls it once a sample.
    Out Process(float in) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {static_cast<float>(v2), static_cast<float>(v1),
                static_cast<float>(in - k_ * v1 - v2)};
    }

private:
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 2;
    double ic1_ = 0, ic2_ = 0;
};

// First-order high-pass: takes the rumble and the offset out.
class OnePoleHighPass {
public:
    void Set(double cutoffHz, double sampleRate);
    float Process(float in);

private:
    double a_ = 1.0;
    double prevIn_ = 0.0, prevOut_ = 0.0;
};

}  // namespace engine
