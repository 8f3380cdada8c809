#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/audio/Oscillator.h"

namespace engine {

// One voice of a short effect, in the spirit of the classic retro effect generators but in
// plain units (seconds, hertz, semitones). RECIPES.md documents every field.
struct EffectLayer {
    Wave wave = Wave::Square;
    double delay = 0.0;
    double attack = 0.0, sustain = 0.1, punch = 0.0, decay = 0.2;
    double frequency = 440.0, minFrequency = 0.0;
    double slide = 0.0, deltaSlide = 0.0;  // semitones per second, and per second squared
    double vibratoDepth = 0.0, vibratoSpeed = 0.0;
    std::vector<std::pair<double, double>> arpeggio;  // (time, frequency factor)
    double duty = 0.5, dutySweep = 0.0;
    double lowPass = 0.0, lowPassSweep = 0.0, resonance = 0.0;
    double highPass = 0.0, highPassSweep = 0.0;
    double phaserOffset = 0.0, phaserSweep = 0.0;  // milliseconds, milliseconds per second
    double repeat = 0.0;
    double gain = 1.0;
    std::uint32_t seed = 1;

    double length() const { return delay + attack + sustain + decay; }
};

struct EffectRecipe {
    std::vector<EffectLayer> layers;
    double volume = 0.7;  // the finished clip's peak
};

// Throws JsonError.
EffectRecipe ParseEffect(const nlohmann::json& recipe);

}  // namespace engine
