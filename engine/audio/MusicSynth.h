#pragma once

#include <vector>

#include "engine/audio/MusicRecipe.h"

namespace engine {

// Mono samples of the piece, its peak brought to the recipe's volume. A looping piece is
// exactly its bars long and the sound still ringing at its end is laid over its start, so the
// loop joins without a click.
std::vector<float> RenderMusic(const MusicRecipe& recipe, int sampleRate);

// A piece that does not loop ends after its last sample at least this loud.
inline constexpr double kMusicSilence = 1e-4;

// The length RenderMusic gives a looping piece: exactly its bars.
std::size_t LoopFrames(const MusicRecipe& recipe, int sampleRate);

}  // namespace engine
