#include "engine/audio/Oscillator.h"

#include <algorithm>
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

float NoiseSource::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

namespace {

// The residual that turns a naive step at phase 0 into a band-limited one.
double PolyBlep(double t, double dt) {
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
    RefillNoise();
}

void Oscillator::RefillNoise() {
    for (float& v : noiseTable_) v = noise_.Next();
}

float Oscillator::Next(double frequency, double sampleRate, float duty) {
    const double dt = std::clamp(frequency / sampleRate, 0.0, 0.5);
    double out = 0.0;
    switch (wave_) {
        case Wave::Square: {
            const double d = std::clamp(static_cast<double>(duty), 0.02, 0.98);
            out = phase_ < d ? 1.0 : -1.0;
            out += PolyBlep(phase_, dt);
            out -= PolyBlep(phase_ >= d ? phase_ - d : phase_ - d + 1.0, dt);
            out -= 2.0 * d - 1.0;  // keep narrow pulses centred
            break;
        }
        case Wave::Saw:
            out = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
            break;
        case Wave::Sine:
            out = std::sin(2.0 * std::numbers::pi * phase_);
            break;
        case Wave::Triangle:
            out = 1.0 - 4.0 * std::fabs(phase_ - 0.5);
            break;
        case Wave::Noise:
            out = noiseTable_[std::min(31, static_cast<int>(phase_ * 32.0))];
            break;
    }
    phase_ += dt;
    if (phase_ >= 1.0) {
        phase_ -= 1.0;
        if (wave_ == Wave::Noise) RefillNoise();
    }
    return static_cast<float>(out);
}

}  // namespace engine
