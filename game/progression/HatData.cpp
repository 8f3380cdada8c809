/*
 * Keeps the hat catalogue in one lazily filled cache and the chosen hat's id in the preferences.
 * Lookups hand out references and pointers into that cache, so none may be kept across ClearCache.
 */
#include "game/progression/HatData.h"

#include "engine/prefs/Prefs.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/CatalogueRecords.h"

namespace velkarn {

namespace {
std::optional<std::vector<HatData>>& Cache() {
    static std::optional<std::vector<HatData>> cache;
    return cache;
}
}  // namespace

HatData::HatData() : CatalogueItem({StringDefine::UnlockedHat, StringDefine::CurrentAdsHat}) {}

// Asking can also write: while no choice is saved, the first default hat asked saves its own id.
// From then on the ids decide, so a second default hat reads as not picked.
bool HatData::Picked() {
    int pickedId = engine::Prefs::GetInt(StringDefine::PickedHat, kNoHatPicked);
    if (pickedId == kNoHatPicked) {
        picked = defaultHat;
        if (defaultHat) engine::Prefs::SetInt(StringDefine::PickedHat, id);
    } else {
        picked = pickedId == id;
    }
    return picked;
}

// Ignores its argument and leaves the picked field of every hat untouched; the next Picked call on
// each brings it up to date.
void HatData::SetPicked(bool) {
    engine::Prefs::SetInt(StringDefine::PickedHat, id);
}

std::vector<HatData>& HatData::hatDatas() {
    auto& cache = Cache();
    if (!cache) cache = LoadCatalogue<HatData>("Hat", &HatData::Parse);
    return *cache;
}

std::optional<int> HatData::CurrentPickedHatId() {
    for (HatData& hat : hatDatas()) {
        if (hat.Picked()) return hat.id;
    }
    return std::nullopt;
}

HatData* HatData::GetHatByName(int id) {
    for (HatData& hat : hatDatas()) {
        if (hat.id == id) return &hat;
    }
    return nullptr;
}

std::string HatData::AnimationName(int id) {
    std::string name = std::to_string(id);
    if (id >= 0 && id <= 9) name.insert(name.begin(), '0');
    return name;
}

HatData HatData::Parse(engine::JsonReader& r) {
    HatData h;
    h.ReadSharedFields(r, false);
    h.condition = ReadEnum(r, "condition", Condition::None);
    return h;
}

void HatData::ClearCache() {
    Cache().reset();
}

}  // namespace velkarn
