#pragma once

#include <ostream>

#include "app/Options.h"

namespace engine {
class Engine;
}

namespace velkarn {

// Reads the settings file and gives the engine its phone services over the data folder.
void SetupPlatform(engine::Engine& engine, const Options& options);

// `velkarn --notifications`: what is scheduled in the data folder, one line each.
int ListNotifications(const Options& options, std::ostream& out);

}  // namespace velkarn
