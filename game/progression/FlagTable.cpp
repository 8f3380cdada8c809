/*
 * Gathers flag sprites from the country folder and from the team colours into one map, and can
 * preload the same sprites beforehand. Both paths build team sprite names through TeamFlagName, so
 * what is preloaded is what gets loaded.
 */
#include "game/progression/FlagTable.h"

#include <cctype>

#include "engine/render/Sprite.h"
#include "game/progression/SkinUtils.h"

namespace velkarn {

namespace {

constexpr const char* kCountryFlags = "Flag";

// A colour's own flag lives in "teams" under the colour's name in lower case.
std::string TeamFlagName(SkinColor colour) {
    std::string name(ToString(colour));
    // The cast to unsigned char matters because std::tolower is undefined for negative char
    // values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "teams/flag_" + name;
}

}  // namespace

std::map<std::string, SpritePtr> FlagTable::Load() {
    std::map<std::string, SpritePtr> flags;
    for (const SpritePtr& flag : engine::Sprites::LoadFolder(kCountryFlags)) {
        flags[flag->name] = flag;
    }
    for (const auto& [name, colour] : SkinUtils::colors()) {
        // Runs after the countries, so a team flag replaces a country flag under the same key; a
        // missing one leaves the map as it was.
        if (SpritePtr own = TeamFlag(colour)) flags[name] = own;
    }
    return flags;
}

void FlagTable::Preload() {
    engine::Sprites::PreloadFolder(kCountryFlags);
    for (const auto& [name, colour] : SkinUtils::colors()) PreloadTeamFlag(colour);
}

void FlagTable::PreloadTeamFlag(SkinColor colour) {
    engine::Sprites::Preload(TeamFlagName(colour));
}

SpritePtr FlagTable::TeamFlag(SkinColor colour) {
    return engine::Sprites::Load(TeamFlagName(colour));
}

}  // namespace velkarn
