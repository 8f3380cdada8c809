#include "game/progression/FlagTable.h"

#include <cctype>

#include "engine/render/Sprite.h"
#include "game/progression/SkinUtils.h"

namespace velkarn {

std::map<std::string, SpritePtr> FlagTable::Load() {
    std::map<std::string, SpritePtr> flags;
    for (const SpritePtr& flag : engine::Sprites::LoadFolder("Flag")) flags[flag->name] = flag;
    for (const auto& [name, colour] : SkinUtils::colors()) {
        if (SpritePtr own = TeamFlag(colour)) flags[name] = own;
    }
    return flags;
}

SpritePtr FlagTable::TeamFlag(SkinColor colour) {
    // A colour's own flag lives in "teams" under the colour's name in lower case.
    std::string name(ToString(colour));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return engine::Sprites::Load("teams/flag_" + name);
}

}  // namespace velkarn
