#pragma once

#include <optional>

#include "app/Options.h"
#include "engine/audio/SdlMixerDriver.h"

namespace engine {
class Engine;
}

namespace velkarn {

// The sound device, opened on the main thread while the game is built on another: none with
// --headless or --screenshot, or when no device opens (the reason logged).
std::optional<engine::SdlMixerDriver::Device> OpenSound(const Options& options);
// Gives the device to the sound output once the game is built; what it was asked to play
// meanwhile starts with the next frame.
void UseSound(engine::Engine& engine, const std::optional<engine::SdlMixerDriver::Device>& sound);

// Sound output (silent with --headless or --screenshot, else on the device OpenSound opens) and
// the input system: keyboard, gamepads, and mouse and touch passed on to the UI. Call after the
// game systems are added, so that the UI exists; the window may still be opening.
void SetupSoundAndInput(engine::Engine& engine, const Options& options);

}  // namespace velkarn
