#pragma once

#include <string>

#include "game/foundation/Enums.h"

namespace velkarn {

// One roster entry of the match: a colour and the default display name of its fighter.
struct CharacterInfo {
    SkinColor skinName = SkinColor::None;
    std::string charName;
};

}  // namespace velkarn
