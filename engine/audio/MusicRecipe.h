#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/Oscillator.h"

namespace engine {

// How one voice sounds: a wave through an envelope. RECIPES.md documents every field.
struct Instrument {
    Wave wave = Wave::Square;
    double duty = 0.5;
    double attack = 0.01, decay = 0.15, sustain = 0.6, release = 0.12;
    double gate = 0.9;  // share of a note's length that the key is held
    double vibratoDepth = 0.0, vibratoSpeed = 5.0, vibratoDelay = 0.15;
    double lowPass = 0.0, resonance = 0.0;
    double detune = 0.0;  // cents between two slightly detuned copies
    double slide = 0.0;   // semitones per second over each note
};

struct MusicNote {
    double start = 0.0;     // beats from the start of the voice
    double length = 0.0;    // beats
    std::vector<int> keys;  // MIDI note numbers (a chord when several); empty for drum hits
    char drum = 0;          // k, s, h, o, c, t or p for a drum hit
};

struct MusicVoice {
    Instrument instrument;
    bool drums = false;
    double gain = 1.0;
    std::vector<MusicNote> notes;
    double lengthBeats = 0.0;  // a shorter voice repeats until the piece ends
};

struct MusicRecipe {
    double tempo = 120.0;  // beats per minute
    int beatsPerBar = 4;
    int bars = 0;  // 0: as many whole bars as the longest voice needs
    bool loop = true;
    double volume = 0.8;  // the finished clip's peak
    std::uint32_t seed = 1;
    std::vector<MusicVoice> voices;

    double BarSeconds() const { return beatsPerBar * 60.0 / tempo; }
};

// Throws JsonError.
MusicRecipe ParseMusic(const nlohmann::json& recipe);

}  // namespace engine
