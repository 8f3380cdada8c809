#include "engine/audio/Sounds.h"

#include <map>
#include <string>

#include "engine/audio/SoundRecipe.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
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
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    return cache.emplace(std::string(name), Synthesize(name)).first->second;
}

void Sounds::ClearCache() {
    Cache().clear();
}

}  // namespace engine
