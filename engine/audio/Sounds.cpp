#include "engine/audio/Sounds.h"

#include <map>
#include <string>

#include "engine/audio/SoundRecipe.h"
#include "engine/core/ReadAhead.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    return cache;
}

ReadAhead<std::shared_ptr<const AudioClip>>& Ahead() {
    static ReadAhead<std::shared_ptr<const AudioClip>> ahead;
    return ahead;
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
    auto ahead = Ahead().Take(name);
    return cache.emplace(std::string(name), ahead ? *ahead : Synthesize(name)).first->second;
}

void Sounds::Preload(std::string_view name) {
    if (Cache().contains(name)) return;
    Ahead().Start(std::string(name), [name = std::string(name)] { return Synthesize(name); });
}

void Sounds::ClearCache() {
    Ahead().Clear();
    Cache().clear();
}

}  // namespace engine
