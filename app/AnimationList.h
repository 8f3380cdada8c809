#pragma once

#include <ostream>

namespace velkarn {

// Prints every animation name of the fighter rig, one per line, for --list-animations. Answers
// the exit code: 0, or 1 when the rig does not load.
int ListAnimations(std::ostream& out);

}  // namespace velkarn
