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
    // Here rather than out of line: a note calls it once a sample. The new state is worked out
    // straight from the old one, so that each sample waits on two short sums instead of the
    // filter's whole chain.
    Out Process(float in) {
        const double x = in;
        const double band = a1_ * ic1_ + a2_ * (x - ic2_);
        const double low = ic2_ + a2_ * ic1_ + a3_ * (x - ic2_);
        const double next1 = (b1_ * x + c12_ * ic2_) + c11_ * ic1_;
        const double next2 = (b2_ * x + c21_ * ic1_) + c22_ * ic2_;
        ic1_ = next1;
        ic2_ = next2;
        return {static_cast<float>(low), static_cast<float>(band),
                static_cast<float>(x - k_ * band - low)};
    }

private:
    double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 2;
    // The state's step: ic1' = c11·ic1 + c12·ic2 + b1·in, ic2' = c21·ic1 + c22·ic2 + b2·in.
    double c11_ = -1, c12_ = 0, c21_ = 0, c22_ = 1, b1_ = 0, b2_ = 0;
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
