#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Enums.h"
#include "game/progression/CatalogueItem.h"

namespace velkarn {

// One full-body skin ("set") of the catalogue. Its choice is the look name under "CurrentSkin".
struct SkinData : CatalogueItem {
    SkinType skinType = SkinType::None;
    SkinColor skinColor = SkinColor::None;
    Condition condition = Condition::None;

    SkinData();

    bool Picked();
    void SetPicked(bool value);

    // The whole "Skin" set, loaded on first use and kept for the process.
    static std::vector<SkinData>& skinDatas();
    static SkinData* GetSkinByName(const std::string& name);
    static SkinData* CurrentPickedSkin();
    static std::string CurrentPickedSkinName();

    static SkinData Parse(engine::JsonReader& record);
    // Forgets the loaded set (tests and the asset check load other folders).
    static void ClearCache();
};

}  // namespace velkarn
