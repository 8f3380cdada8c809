/*
 * Renders a whole piece in one go: the scheduled notes are summed into a buffer with room to ring
 * out, which is folded into a loop or trimmed, then scaled to its peak.
 */
#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/EffectSynth.h"
#include "engine/audio/NoteSound.h"

namespace engine {

namespace {

void TrimSilentEnd(std::vector<float>& samples, std::size_t keep) {
    std::size_t end = samples.size();
    while (end > keep && std::fabs(samples[end - 1]) < kMusicSilence) --end;
    samples.resize(end);
}

}  // namespace

std::size_t LoopFrames(const MusicRecipe& recipe, int sampleRate) {
    return static_cast<std::size_t>(std::llround(recipe.bars * recipe.BarSeconds() * sampleRate));
}

std::vector<float> RenderMusic(const MusicRecipe& recipe, int sampleRate) {
    const double beat = 60.0 / recipe.tempo;
    const std::size_t frames = LoopFrames(recipe, sampleRate);
    std::vector<float> out(frames + MusicTailFrames(recipe, sampleRate), 0.0f);
    for (const MusicEvent& e : ScheduleMusic(recipe, sampleRate)) {
        NoteSound sound(*e.voice, *e.note, beat, e.seed, sampleRate);
        sound.AddNext(out.data() + e.at, std::min(sound.frames(), out.size() - e.at));
    }

    if (recipe.loop) {
        // The tail can outlast a short loop, so the modulo folds it round as often as needed: with
        // 100 frames, sample 250 lands on 50.
        for (std::size_t i = frames; i < out.size(); ++i) out[i % frames] += out[i];
        out.resize(frames);
    } else {
        // Trimmed before scaling, so kMusicSilence is compared with the raw mix whatever the
        // volume.
        TrimSilentEnd(out, 0);
    }
    NormalizePeak(out, recipe.volume);
    return out;
}

}  // namespace engine
