// A sound recipe: read, and its length worked out, as loading does before any sample is made.
#include "engine/audio/EffectRecipe.h"
#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicRecipe.h"
#include "engine/audio/MusicSynth.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/resources/JsonReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velkarn::fuzz::Scratch();  // keeps the log quiet
    try {
        const nlohmann::json recipe = engine::ParseJson(velkarn::fuzz::Text(data, size));
        const std::string kind = engine::JsonReader(recipe, "").String("kind", "");
        if (kind == "effect")
            engine::EffectFrames(engine::ParseEffect(recipe), engine::kSynthSampleRate);
        if (kind == "music")
            engine::LoopFrames(engine::ParseMusic(recipe), engine::kSynthSampleRate);
    } catch (const engine::JsonError&) {
        // A broken recipe is told as one; anything else escapes and is a finding.
    }
    return 0;
}
