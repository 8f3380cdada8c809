#include "engine/audio/SoundRecipe.h"

#include <future>

#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/resources/JsonReader.h"

namespace engine {

std::shared_ptr<AudioClip> SynthesizeSound(const nlohmann::json& recipe, std::string name) {
    const std::string kind = JsonReader(recipe, "").String("kind", "");
    if (kind == "effect") {
        return std::make_shared<AudioClip>(std::move(name), kSynthSampleRate, 1,
                                           RenderEffect(ParseEffect(recipe), kSynthSampleRate));
    }
    if (kind == "music") {
        MusicRecipe music = ParseMusic(recipe);
        if (!music.loop) {
            return std::make_shared<AudioClip>(std::move(name), kSynthSampleRate, 1,
                                               RenderMusic(music, kSynthSampleRate));
        }
        // A music loop takes a few hundred milliseconds to render: do it off the main thread,
        // so that loading every sound at start-up stays quick. Its length is known already.
        const std::size_t frames = LoopFrames(music, kSynthSampleRate);
        auto samples = std::async(std::launch::async, [music = std::move(music)] {
                           return RenderMusic(music, kSynthSampleRate);
                       }).share();
        return std::make_shared<AudioClip>(std::move(name), kSynthSampleRate, 1, frames,
                                           std::move(samples));
    }
    throw JsonError("kind", "must be \"effect\" or \"music\", not \"" + kind + "\"");
}

}  // namespace engine
