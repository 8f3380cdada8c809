#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string_view>

namespace engine {

enum class Wave { Square, Saw, Sine, Triangle, Noise };

std::optional<Wave> ParseWave(std::string_view name);

// Steps of the sine table; straight lines between them stray from the curve by at most
// (2π / steps)² / 8 ≈ 3e-7.
inline constexpr int kSineSteps = 4096;

// One more entry than steps, so that the last step has its end without wrapping round.
inline const std::array<double, kSineSteps + 1> kSineTable = [] {
    std::array<double, kSineSteps + 1> table{};
    for (int i = 0; i <= kSineSteps; ++i) {
        table[i] = std::sin(2.0 * std::numbers::pi * i / kSineSteps);
    }
    return table;
}();

// sin(2π·turns) from the table, for turns in [0, 1]: a sine voice costs a lookup per sample
// instead of a library call. Here rather than out of line, so that a drum's loop calling it
// keeps its state in registers.
inline double SineOfTurns(double turns) {
    const double at = turns * kSineSteps;
    const int step = std::min(static_cast<int>(at), kSineSteps - 1);
    const double along = at - step;
    return kSineTable[step] + along * (kSineTable[step + 1] - kSineTable[step]);
}

// A small deterministic generator (xorshift), so that noise sounds the same on every machine.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {  // uniform in [-1, 1]
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ * (1.0 / 2147483647.5) - 1.0);
    }

private:
    std::uint32_t state_;
};

// One band-limited voice: square and saw corners are smoothed (polyBLEP) so that high notes do
// not alias into hiss. Noise is re-drawn 32 times per period, so its pitch still colours it
// (a low "frequency" gives a rumble, a high one a hiss).
class Oscillator {
public:
    Oscillator(Wave wave, std::uint32_t seed);

    // duty: the high part of a square's period, 0..1.
    float Next(double frequency, double sampleRate, float duty = 0.5f);
    // The next `count` samples at one pitch: what Next would give `count` times over.
    void Fill(float* out, std::size_t count, double frequency, double sampleRate,
              float duty = 0.5f);
    void ResetPhase() { phase_ = 0.0; }

private:
    template <Wave W>
    void FillWave(float* out, std::size_t count, double dt, double duty);
    void RefillNoise();

    Wave wave_;
    double phase_ = 0.0;
    NoiseSource noise_;
    float noiseTable_[32];
};

}  // namespace engine
