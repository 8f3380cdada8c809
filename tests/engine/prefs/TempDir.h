#pragma once

#include "tests/support/TempDir.h"

namespace prefs_test {
using ::TempDir;
}  // namespace prefs_test
