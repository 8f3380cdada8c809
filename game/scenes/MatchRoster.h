#pragma once

#include <vector>

#include "game/foundation/CharacterInfo.h"

namespace velkarn {

// The four colours of a match with the name each colour's fighter goes by until the player
// or the names asset gives another. The menu shows the player's from it, the match dresses
// every fighter from it.
struct MatchRoster {
    static std::vector<CharacterInfo> Default() {
        return {{SkinColor::Blue, "Azure"},
                {SkinColor::Purple, "Violet"},
                {SkinColor::Red, "Crimson"},
                {SkinColor::Yellow, "Amber"}};
    }
};

}  // namespace velkarn
