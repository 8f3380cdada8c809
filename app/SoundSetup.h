#pragma once

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace velkarn {

// Sound output (silent with --headless or --screenshot, or when no device opens) and the
// input system: keyboard, gamepads, and mouse and touch passed on to the UI. Call after the
// presentation is open and the game systems are added, so that the window and the UI exist.
void SetupSoundAndInput(engine::Engine& engine, const Options& options);

}  // namespace velkarn
