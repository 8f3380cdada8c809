#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/Filters.h"
#include "engine/audio/MusicRecipe.h"
#include "engine/audio/NoteEnvelope.h"
#include "engine/audio/Oscillator.h"

namespace engine {

// One note of a piece (every key of a chord) or one drum hit, made a stretch at a time from
// its start, so that a piece can be made all at once or as it plays and sound the same.
class NoteSound {
public:
    NoteSound(const MusicVoice& voice, const MusicNote& note, double beatSeconds,
              std::uint32_t seed, int sampleRate);

    // How many samples it sounds for.
    std::size_t frames() const { return frames_; }
    // The next `count` samples (carrying on from the last call) added onto `out`.
    void AddNext(float* out, std::size_t count);

private:
    struct Key {
        Oscillator osc[2];
        StateVariableFilter filter;
        double base = 0.0;
    };
    struct Drum {
        NoiseSource noise{0};
        StateVariableFilter filter;
        char kind = 0;
        double length = 0.0, tone = 0.0, toneLevel = 0.0, noiseLevel = 0.0;
        int band = 0;
        double phase = 0.0, decay = 1.0, tonePart = 0.0, decayStep = 1.0, toneStep = 1.0;
    };

    void AddNoteSamples(float* out, std::size_t count);
    void AddKeySamples(std::span<Key> keys, const double* envelope, float* out,
                       std::size_t count) const;
    void Retune(std::size_t sample);
    void AddDrumSamples(float* out, std::size_t count);
    bool SetUpDrum(char kind, std::uint32_t seed);

    const Instrument* instrument_;
    double sampleRate_;
    double gain_;
    double held_ = 0.0;
    double chordGain_ = 0.0;
    double spread_ = 1.0;
    double pitch_ = 1.0;  // how far slide and vibrato have moved every key
    NoteEnvelope envelope_;
    std::vector<Key> keys_;
    Drum drum_;
    std::size_t frames_ = 0;
    std::size_t next_ = 0;
};

// A note or drum hit of a piece in the order the piece is made (which gives each its seed):
// voice by voice, each voice repeated until the piece ends.
struct MusicEvent {
    std::size_t at = 0;  // first sample
    const MusicVoice* voice = nullptr;
    const MusicNote* note = nullptr;
    std::uint32_t seed = 0;
};

std::vector<MusicEvent> ScheduleMusic(const MusicRecipe& recipe, int sampleRate);

// How long after its last bar a piece can still ring, in samples.
std::size_t MusicTailFrames(const MusicRecipe& recipe, int sampleRate);

}  // namespace engine
