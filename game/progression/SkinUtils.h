#pragma once

#include <map>
#include <string>

#include "game/foundation/Enums.h"

namespace velkarn {

// What the player wears now, as the match asks it.
struct SkinUtils {
    // A fresh player wears this colour.
    static constexpr SkinColor kDefaultColor = SkinColor::Red;
    // The four team colours, in the order the game deals names and flags to them.
    static constexpr SkinColor kColors[] = {SkinColor::Blue, SkinColor::Purple, SkinColor::Red,
                                            SkinColor::Yellow};

    // Colour name to colour for the four team colours; None has no entry. A colour's name is its
    // enumeration member's name.
    static const std::map<std::string, SkinColor>& colors();

    // The saved look, "CurrentSkin": a colour name or a set's name.
    static std::string CurrentSkin();

    static std::string GetCurrentPlayerSkinName();
    // None for a look name that is neither a colour nor a set of the catalogue.
    static SkinColor GetCurrentPlayerColor();
    static bool SkinIsColor();
};

}  // namespace velkarn
