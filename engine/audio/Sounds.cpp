/*
 * Turns a sound's name into a cached clip: the name is resolved to a .json file, the recipe in it
 * is read and handed to SynthesizeSound, and the outcome goes into one store that Load and Preload
 * share.
 */
#include "engine/audio/Sounds.h"

#include <string>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/ReadAhead.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Built on first use, so it does not depend on the order of static initialisation.
KeptReads<std::shared_ptr<const AudioClip>>& Kept() {
    static KeptReads<std::shared_ptr<const AudioClip>> kept;
    return kept;
}

std::shared_ptr<const AudioClip> Synthesize(std::string_view name) {
    // Resources logs a missing or malformed file itself.
    const auto file = Resources::Resolve(name, {".json"});
    if (!file) return nullptr;
    const auto recipe = Resources::LoadJson(name);
    if (!recipe) return nullptr;
    return ReadAsset(*file, [&]() -> std::shared_ptr<const AudioClip> {
        return SynthesizeSound(*recipe, std::string(name));
    });
}

}  // namespace

std::shared_ptr<const AudioClip> Sounds::Load(std::string_view name) {
    return Kept().Load(name, [&] { return Synthesize(name); });
}

void Sounds::Preload(std::string_view name) {
    // The job owns a copy of the name, as it may outlive the caller's string_view.
    Kept().Preload(name, [name = std::string(name)] { return Synthesize(name); });
}

void Sounds::ClearCache() {
    Kept().Clear();
}

}  // namespace engine
