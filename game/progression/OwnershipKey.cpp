/*
 * An absent key reads as 0, so it and a stored 0 take the same path to the write of 1.
 */
#include "game/progression/OwnershipKey.h"

#include "engine/prefs/Prefs.h"

namespace velkarn {

bool ReadOwnership(const std::string& key, bool ownedFromStart) {
    int value = engine::Prefs::GetInt(key, 0);
    if (value == 0 && ownedFromStart) {
        engine::Prefs::SetInt(key, 1);
        value = 1;
    }
    return value == 1;
}

}  // namespace velkarn
