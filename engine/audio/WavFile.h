#pragma once

#include <filesystem>

#include "engine/audio/AudioClip.h"

namespace engine {

// Writes the clip as 16-bit PCM. Answers false (and logs why) when the file cannot be written.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& path);

}  // namespace engine
