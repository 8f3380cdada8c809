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
    Out Process(float in);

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
