#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

constexpr int kSynthSampleRate = 44100;

// Reads a recipe ({"kind":"effect",...} or {"kind":"music",...}) into a mono clip whose samples
// are synthesised lazily. Throws JsonError when the recipe is broken.
std::shared_ptr<AudioClip> SynthesizeSound(const nlohmann::json& recipe, std::string name);

}  // namespace engine
