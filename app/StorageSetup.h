#pragma once

#include "app/Options.h"

namespace velkarn {

// Points asset loading at the asset folder and makes the data folder's prefs.sqlite the
// current preference store.
void SetupStorage(const Options& options);

}  // namespace velkarn
