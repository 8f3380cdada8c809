#include "game/progression/FlagTable.h"

#include <cctype>

#include "engine/render/Sprite.h"
#include "game/progression/SkinUtils.h"

namespace velkarn {

namespace {

// A colour's own flag lives in "teams" under the colour's name in lower case.
std::string TeamFlagName(std::string colour) {
    for (char& c : colour) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "teams/flag_" + colour;
}

}  // namespace

std::map<std::string, SpritePtr> FlagTable::Load() {
    std::map<std::string, SpritePtr> flags;
    for (const SpritePtr& flag : engine::Sprites::LoadFolder("Flag")) flags[flag->name] = flag;
    for (const auto& [colour, value] : SkinUtils::colors()) {
        if (SpritePtr own = engine::Sprites::Load(TeamFlagName(colour))) flags[colour] = own;
    }
    return flags;
}

}  // namespace velkarn
