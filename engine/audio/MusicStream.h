#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/MusicRecipe.h"
#include "engine/audio/NoteSound.h"
#include "engine/audio/SampleStream.h"

namespace engine {

// A piece made as it plays, a block at a time: the same samples as RenderMusic makes, before
// the peak is brought to the recipe's volume. A loop goes round and round (the sound still
// ringing after the last bar laid over the first ones, the first time round too); a piece that
// does not loop is followed by silence. Only the notes sounding at the moment are held.
class MusicStream {
public:
    MusicStream(std::shared_ptr<const MusicRecipe> recipe, int sampleRate);

    void Mix(std::span<float> out);
    std::size_t loopFrames() const { return loop_; }
    // The last sample any sound of the piece can reach.
    std::size_t reach() const { return reach_; }

private:
    struct Sounding {
        std::size_t event;
        int pass;  // how many times round the loop has gone since it started
        NoteSound sound;
        std::size_t left;
    };

    void MixStretch(std::span<float> out);
    void StartSoundsBefore(std::size_t end);
    void GoRound();
    Sounding Start(std::size_t event, int pass) const;

    std::shared_ptr<const MusicRecipe> recipe_;
    int sampleRate_;
    std::vector<MusicEvent> events_;    // in making order
    std::vector<std::size_t> byStart_;  // the same, by first sample
    std::size_t loop_;                  // samples in one time round
    std::size_t reach_;                 // a sound can ring until this sample of its pass
    std::vector<Sounding> sounding_;    // by pass, then making order
    std::size_t position_ = 0;
    std::size_t nextStart_ = 0;  // in byStart_
    std::vector<float> layer_;
};

// A piece as a clip's source: each playback is a MusicStream, scaled like the whole piece
// would be. Finding its loudest moment (and where a piece that does not loop dies away) takes
// one time through, done when it is set up.
class MusicSource : public SampleSource {
public:
    MusicSource(MusicRecipe recipe, int sampleRate);
    void SetUp() override;
    std::unique_ptr<SampleStream> Open() const override;
    std::size_t frames() const override { return frames_; }

private:
    std::shared_ptr<const MusicRecipe> recipe_;
    int sampleRate_;
    float gain_ = 1.0f;
    std::size_t frames_ = 0;
};

}  // namespace engine
