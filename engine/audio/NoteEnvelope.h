#pragma once

#include <array>
#include <cstddef>

#include "engine/audio/MusicRecipe.h"

namespace engine {

// A note's attack, decay to the sustain level while the key is held, then release from
// wherever it got to: straight pieces over the note's samples, so that a stretch of it costs a
// multiply-add per sample.
class NoteEnvelope {
public:
    NoteEnvelope() = default;
    NoteEnvelope(const Instrument& instrument, double heldSeconds, double sampleRate);

    // The levels of `count` samples from sample `first`, which carries on from the last call.
    void Fill(double* out, std::size_t first, std::size_t count);
    // From this sample on it stays silent.
    std::size_t silentFrom() const { return silentFrom_; }

private:
    struct Piece {
        std::size_t end = 0;  // the first sample past it
        double level = 0.0;   // at sample 0
        double slope = 0.0;   // per sample
    };

    std::array<Piece, 5> pieces_{};
    std::size_t count_ = 0;
    std::size_t at_ = 0;
    std::size_t silentFrom_ = 0;
};

// The shortest attack or release a note is given, so that it never starts or stops with a click.
inline constexpr double kMinAttack = 0.002;

}  // namespace engine
