#pragma once

#include <vector>

#include "engine/audio/EffectRecipe.h"

namespace engine {

// Mono samples of the effect, its peak brought to the recipe's volume.
std::vector<float> RenderEffect(const EffectRecipe& recipe, int sampleRate);

// The number of samples RenderEffect gives, known before rendering.
std::size_t EffectFrames(const EffectRecipe& recipe, int sampleRate);

// Scales the samples so that their peak is `peak` (silence stays silence).
void NormalizePeak(std::vector<float>& samples, double peak);
// The factor NormalizePeak scales by, for samples whose loudest is `loudest`.
float PeakGain(float loudest, double peak);

}  // namespace engine
