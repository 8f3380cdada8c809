/*
 * Works out which look the player wears and which colour that look has. A saved trial name wins
 * over the saved choice, and the colour and the colour test both start from that result.
 */
#include "game/progression/SkinUtils.h"

#include "engine/prefs/Prefs.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/SkinData.h"

namespace velkarn {

const std::map<std::string, SkinColor>& SkinUtils::colors() {
    // Built once, on the first call, from kColors; a colour missing there is not recognised as a
    // colour look.
    static const std::map<std::string, SkinColor> table = [] {
        std::map<std::string, SkinColor> names;
        for (SkinColor c : kColors) names.emplace(ToString(c), c);
        return names;
    }();
    return table;
}

std::string SkinUtils::CurrentSkin() {
    return engine::Prefs::GetString(StringDefine::CurrentSkin, ToString(kDefaultColor));
}

std::string SkinUtils::GetCurrentPlayerSkinName() {
    std::string current = CurrentSkin();
    std::string trial = engine::Prefs::GetString(StringDefine::TrialSkinName, "");
    return trial.empty() ? current : trial;
}

SkinColor SkinUtils::GetCurrentPlayerColor() {
    std::string look = GetCurrentPlayerSkinName();
    // Colour names are tried first, so "Red" is answered without loading the skin catalogue.
    if (auto it = colors().find(look); it != colors().end()) return it->second;
    SkinData* skin = SkinData::GetSkinByName(look);
    return skin ? skin->skinColor : SkinColor::None;
}

bool SkinUtils::SkinIsColor() {
    return colors().contains(GetCurrentPlayerSkinName());
}

}  // namespace velkarn
