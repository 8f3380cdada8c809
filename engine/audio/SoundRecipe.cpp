#include "engine/audio/SoundRecipe.h"

#include <future>

#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/RecipeReader.h"

namespace engine {

std::shared_ptr<AudioClip> SynthesizeSound(const nlohmann::json& recipe, std::string name) {
    if (!recipe.is_object()) throw RecipeError("the recipe must be a JSON object");
    auto kind = recipe.find("kind");
    if (kind == recipe.end() || !kind->is_string()) {
        throw RecipeError("field 'kind' must be \"effect\" or \"music\"");
    }
    if (*kind == "effect") {
        return std::make_shared<AudioClip>(std::move(name), kSynthSampleRate, 1,
                                           RenderEffect(ParseEffect(recipe), kSynthSampleRate));
    }
    if (*kind == "music") {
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
    throw RecipeError("field 'kind' must be \"effect\" or \"music\", not \"" +
                      kind->get<std::string>() + "\"");
}

}  // namespace engine
