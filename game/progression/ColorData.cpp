/*
 * Reads the colour catalogue and tells which colour is worn. Records are rebuilt on each load, so
 * nothing set on one copy reaches another; the choice lasts only because SetSelected saves the
 * colour's name in the preferences.
 */
#include "game/progression/ColorData.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/CatalogueRecords.h"
#include "game/progression/SkinUtils.h"

namespace velkarn {

// Refreshes the field from SkinUtils on each call, so read the choice through this method; the
// bare field may be stale.
bool ColorData::Selected() {
    selected = SkinUtils::CurrentSkin() == ToString(skinColor);
    return selected;
}

// The argument is ignored: even false saves this colour as the choice.
void ColorData::SetSelected(bool) {
    std::string colorName(ToString(skinColor));
    engine::Prefs::SetString(StringDefine::CurrentSkin, colorName);
    engine::Log::Info("ColorData:" + colorName);
}

std::vector<ColorData> ColorData::LoadAll() {
    return LoadCatalogue<ColorData>("Color", &ColorData::Parse);
}

std::optional<ColorData> ColorData::GetSkinColor(SkinColor skinColor) {
    for (ColorData& color : LoadAll()) {
        if (color.skinColor == skinColor) return color;
    }
    return std::nullopt;
}

ColorData ColorData::Parse(engine::JsonReader& r) {
    ColorData c;
    c.skinColor = ReadEnum(r, "skinColor", SkinColor::None);
    r.Label(ToString(c.skinColor));
    c.spriteName = r.String("sprite", "");
    // The wardrobe shows the swatch; a missing one is logged by the sprite library and the
    // colour is still offered, plain.
    if (!c.spriteName.empty()) c.sprite = engine::Sprites::Load(c.spriteName);
    return c;
}

}  // namespace velkarn
