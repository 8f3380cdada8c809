#pragma once

#include <map>
#include <string>

#include "game/foundation/Enums.h"

namespace velkarn {

// What the player wears now, as the match asks it.
struct SkinUtils {
    // Colour name to colour for the four team colours; None has no entry.
    static const std::map<std::string, SkinColor>& colors();

    static std::string GetCurrentPlayerSkinName();
    // None for a look name that is neither a colour nor a set of the catalogue.
    static SkinColor GetCurrentPlayerColor();
    static bool SkinIsColor();
};

}  // namespace velkarn
