/*
 * Makes samples of five waveforms from a phase that counts turns in [0, 1) and is kept between
 * calls, so that stretches join without a jump. Fill works out the phase step and duty once and
 * picks the loop for the wave; the loop writes each sample and then moves the phase on. Next is a
 * stretch of one sample, so the two can be mixed freely.
 */
#include "engine/audio/Oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

std::optional<Wave> ParseWave(std::string_view name) {
    if (name == "square") return Wave::Square;
    if (name == "saw") return Wave::Saw;
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "noise") return Wave::Noise;
    return std::nullopt;
}

namespace {

// The residual that turns a naive step at phase 0 into a band-limited one.
double PolyBlep(double t, double dt) {
    // Just after the step. With dt 0.1 and t 0.05, t becomes 0.5 and the result is -0.25, which
    // pulls a level of 1 down to 0.75. A dt of 0 fails both tests, so nothing is divided by it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Wave wave, std::uint32_t seed) : wave_(wave), noise_(seed) {
    // The loop redraws the table when the phase wraps, so the first period needs one drawn here.
    RefillNoise();
}

void Oscillator::RefillNoise() {
    for (float& v : noiseTable_) v = noise_.Next();
}

float Oscillator::Next(double frequency, double sampleRate, float duty) {
    float out = 0.0f;
    Fill(&out, 1, frequency, sampleRate, duty);
    return out;
}

void Oscillator::Fill(float* out, std::size_t count, double frequency, double sampleRate,
                      float duty) {
    // Turns per sample. Half a turn at most also means that one subtraction brings the phase back
    // below 1.
    const double dt = std::clamp(frequency / sampleRate, 0.0, 0.5);
    const double d = std::clamp(static_cast<double>(duty), 0.02, 0.98);
    switch (wave_) {
        case Wave::Square:
            return FillWave<Wave::Square>(out, count, dt, d);
        case Wave::Saw:
            return FillWave<Wave::Saw>(out, count, dt, d);
        case Wave::Sine:
            return FillWave<Wave::Sine>(out, count, dt, d);
        case Wave::Triangle:
            return FillWave<Wave::Triangle>(out, count, dt, d);
        case Wave::Noise:
            return FillWave<Wave::Noise>(out, count, dt, d);
    }
}

// One wave's loop: the choice of wave is made once per stretch, not once per sample.
template <Wave W>
void Oscillator::FillWave(float* out, std::size_t count, double dt, double duty) {
    for (std::size_t i = 0; i < count; ++i) {
        double s = 0.0;
        if constexpr (W == Wave::Square) {
            s = phase_ < duty ? 1.0 : -1.0;
            s += PolyBlep(phase_, dt);
            // The fall at duty is moved to phase 0 for PolyBlep: with duty 0.25, phase 0.1 becomes
            // 0.85.
            s -= PolyBlep(phase_ >= duty ? phase_ - duty : phase_ - duty + 1.0, dt);
            s -= 2.0 * duty - 1.0;  // keep narrow pulses centred
        } else if constexpr (W == Wave::Saw) {
            // The saw falls where the phase wraps, so the residual is subtracted.
            s = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
        } else if constexpr (W == Wave::Sine) {
            s = SineOfTurns(phase_);
        } else if constexpr (W == Wave::Triangle) {
            s = 1.0 - 4.0 * std::fabs(phase_ - 0.5);
        } else {
            s = noiseTable_[std::min(31, static_cast<int>(phase_ * 32.0))];
        }
        out[i] = static_cast<float>(s);
        phase_ += dt;
        if (phase_ >= 1.0) {
            // Keeping the remainder, instead of starting at 0, holds the average pitch exact.
            phase_ -= 1.0;
            if constexpr (W == Wave::Noise) RefillNoise();
        }
    }
}

}  // namespace engine
