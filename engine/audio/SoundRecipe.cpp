#include "engine/audio/SoundRecipe.h"

#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicStream.h"
#include "engine/audio/MusicSynth.h"
#include "engine/resources/JsonReader.h"

namespace engine {

// The recipe is read at once, so a broken one is reported when it is loaded; the samples are
// made later. Effects are queued on the synth worker straight away, to be ready long before the
// game first plays them. Music would take a few MiB held whole, so it is made as it plays;
// finding its loudest moment takes one time through on the worker: for jingles straight away,
// for a loop when it is first played or prepared.
std::shared_ptr<AudioClip> SynthesizeSound(const nlohmann::json& recipe, std::string name) {
    const std::string kind = JsonReader(recipe, "").String("kind", "");
    if (kind == "effect") {
        EffectRecipe effect = ParseEffect(recipe);
        const std::size_t frames = EffectFrames(effect, kSynthSampleRate);
        auto clip = std::make_shared<AudioClip>(
            std::move(name), kSynthSampleRate, 1, frames, [effect = std::move(effect)] {
                return AudioClip::ToPcm(RenderEffect(effect, kSynthSampleRate));
            });
        clip->Prepare();
        return clip;
    }
    if (kind == "music") {
        MusicRecipe music = ParseMusic(recipe);
        // A piece that does not loop ends where its sound dies away, known once it is set up;
        // jingles are set up straight away like effects.
        const bool loop = music.loop;
        std::optional<std::size_t> frames;
        if (loop) frames = LoopFrames(music, kSynthSampleRate);
        auto clip = std::make_shared<AudioClip>(
            std::move(name), kSynthSampleRate, 1, frames,
            std::make_shared<MusicSource>(std::move(music), kSynthSampleRate));
        if (!loop) clip->Prepare();
        return clip;
    }
    throw JsonError("kind", "must be \"effect\" or \"music\", not \"" + kind + "\"");
}

}  // namespace engine
