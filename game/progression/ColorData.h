#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Config.h"
#include "game/foundation/Enums.h"

namespace engine {
class JsonReader;
}

namespace velkarn {

// One team colour of the wardrobe with its swatch.
struct ColorData {
    SkinColor skinColor = SkinColor::None;
    std::string spriteName;  // the swatch's sprite asset
    SpritePtr sprite;        // loaded with the record; none when the asset is missing
    bool selected = false;

    bool Selected();
    void SetSelected(bool value);

    // Loads "Color" afresh on every call, as the wardrobe expects.
    static std::vector<ColorData> LoadAll();
    static std::optional<ColorData> GetSkinColor(SkinColor skinColor);
    static ColorData Parse(engine::JsonReader& record);
};

}  // namespace velkarn
