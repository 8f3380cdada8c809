#pragma once

#include <ostream>

#include "app/Options.h"

namespace velkarn {

// `velkarn --simulate N`: plays N whole matches headless, one JSON line each on `out`, then a
// summary line; memory and leftover figures go to stderr. Saved data stays in memory unless
// --data-dir names a folder.
int RunSimulation(const Options& options, std::ostream& out);

}  // namespace velkarn
