#pragma once

#include <map>
#include <string>

#include "game/foundation/Config.h"

namespace velkarn {

// Every flag a fighter may show: each country's by its flag key (the sprite's name in "Flag"),
// and each team colour's own flag under the colour's name.
struct FlagTable {
    static std::map<std::string, SpritePtr> Load();
    // Start reading every flag, or one colour's, on the workers; Load and TeamFlag take them.
    static void Preload();
    static void PreloadTeamFlag(SkinColor colour);
    // A team colour's own flag, or none when its sprite is missing.
    static SpritePtr TeamFlag(SkinColor colour);
};

}  // namespace velkarn
