#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Sounds by asset name (resolved by Resources): "sounds/Jump" is synthesised from the recipe
// sounds/Jump.json on first use and cached. A missing or broken recipe logs one error naming its
// file and gives no clip, then and on every later request.
class Sounds {
public:
    static std::shared_ptr<const AudioClip> Load(std::string_view name);
    // Starts reading the recipe on a worker (the synthesis itself goes to the synth worker as
    // for any load); Load then takes it, waiting if it is still on its way.
    static void Preload(std::string_view name);
    static void ClearCache();
};

}  // namespace engine
