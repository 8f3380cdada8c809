#include "game/progression/SkinData.h"

#include "engine/prefs/Prefs.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/CatalogueRecords.h"
#include "game/progression/OwnershipKey.h"

namespace velkarn {

namespace {
std::optional<std::vector<SkinData>>& Cache() {
    static std::optional<std::vector<SkinData>> cache;
    return cache;
}
}  // namespace

bool SkinData::Unlocked() {
    unlock = ReadOwnership(ItemKey(StringDefine::UnlockedSkin, id), price == -1 || defaultHat);
    return unlock;
}

void SkinData::SetUnlocked(bool value) {
    engine::Prefs::SetInt(ItemKey(StringDefine::UnlockedSkin, id), value ? 1 : 0);
}

bool SkinData::Picked() {
    picked = engine::Prefs::GetString(StringDefine::CurrentSkin, "Red") == name;
    return picked;
}

void SkinData::SetPicked(bool) { engine::Prefs::SetString(StringDefine::CurrentSkin, name); }

int SkinData::CurrentAd() const {
    return engine::Prefs::GetInt(ItemKey(StringDefine::CurrentAdsSkin, id), 0);
}

void SkinData::SetCurrentAd(int value) {
    engine::Prefs::SetInt(ItemKey(StringDefine::CurrentAdsSkin, id), value);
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
    return nullptr;
}

std::string SkinData::CurrentPickedSkinName() {
    SkinData* skin = CurrentPickedSkin();
    return skin ? skin->name : std::string();
}

std::optional<SkinData> SkinData::Parse(RecordReader& r) {
    SkinData s;
    s.id = r.Int("id");
    s.name = r.String("name");
    r.SetName(s.name);
    s.des = r.String("des", "");
    s.price = r.Int("price", 0);
    s.ads = r.Int("ads", 0);
    s.trial = r.Bool("trial", false);
    s.defaultHat = r.Bool("defaultHat", false);
    s.skinType = r.Enum("skinType", SkinType::None);
    s.skinColor = r.Enum("skinColor", SkinColor::None);
    s.condition = r.Enum("condition", Condition::None);
    if (!r.ok()) return std::nullopt;
    return s;
}

void SkinData::ClearCache() { Cache().reset(); }

}  // namespace velkarn
