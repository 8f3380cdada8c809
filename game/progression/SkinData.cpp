/*
 * Keeps the skin catalogue in one list, loaded on first request, and ties it to the saved look
 * name. Lookups walk that list, and a skin counts as picked when its name equals the saved one.
 * The pointers handed out point into the cached list, so none may be used after the cache is
 * cleared.
 */
#include "game/progression/SkinData.h"

#include "engine/prefs/Prefs.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/CatalogueRecords.h"
#include "game/progression/SkinUtils.h"

namespace velkarn {

namespace {
std::optional<std::vector<SkinData>>& Cache() {
    static std::optional<std::vector<SkinData>> cache;
    return cache;
}
}  // namespace

SkinData::SkinData() : CatalogueItem({StringDefine::UnlockedSkin, StringDefine::CurrentAdsSkin}) {}

bool SkinData::Picked() {
    // The field holds the answer of the last call; the saved name decides, so ask again after the
    // choice changes.
    picked = SkinUtils::CurrentSkin() == name;
    return picked;
}

void SkinData::SetPicked(bool) {
    // One saved name holds the choice, so picking this skin unpicks the former one without
    // touching its record.
    engine::Prefs::SetString(StringDefine::CurrentSkin, name);
}

std::vector<SkinData>& SkinData::skinDatas() {
    auto& cache = Cache();
    if (!cache) cache = LoadCatalogue<SkinData>("Skin", &SkinData::Parse);
    return *cache;
}

SkinData* SkinData::GetSkinByName(const std::string& name) {
    for (SkinData& skin : skinDatas()) {
        if (skin.name == name) return &skin;
    }
    return nullptr;
}

SkinData* SkinData::CurrentPickedSkin() {
    for (SkinData& skin : skinDatas()) {
        if (skin.Picked()) return &skin;
    }
    // Reached when the saved look names no set of the catalogue, as with a plain colour name.
    return nullptr;
}

std::string SkinData::CurrentPickedSkinName() {
    SkinData* skin = CurrentPickedSkin();
    return skin ? skin->name : std::string();
}

SkinData SkinData::Parse(engine::JsonReader& r) {
    SkinData s;
    s.ReadSharedFields(r, true);
    s.skinType = ReadEnum(r, "skinType", SkinType::None);
    s.skinColor = ReadEnum(r, "skinColor", SkinColor::None);
    s.condition = ReadEnum(r, "condition", Condition::None);
    return s;
}

void SkinData::ClearCache() {
    Cache().reset();
}

}  // namespace velkarn
