#pragma once

#include <string>
#include <string_view>

namespace velkarn {

// A per-item saved key: the prefix followed directly by the id ("UnlockedSkin12",
// "UnlockedSkin-1").
inline std::string ItemKey(std::string_view prefix, int id) {
    return std::string(prefix) + std::to_string(id);
}

// Reads an ownership key. A record owned from the start turns owned for good the first time it
// is asked while its key is absent or 0; any value other than 0 and 1 is left alone and reads as
// not owned.
bool ReadOwnership(const std::string& key, bool ownedFromStart);

}  // namespace velkarn
