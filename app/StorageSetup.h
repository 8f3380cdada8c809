#pragma once

#include "app/Options.h"

namespace velkarn {

// Points asset loading at the asset folder and starts opening the data folder's prefs.sqlite
// on a worker: the disk can take milliseconds to answer, and the window opens meanwhile.
void SetupStorage(const Options& options);
// Makes that store the current preference store, waiting for it if it is still opening.
void UseStorage();

}  // namespace velkarn
