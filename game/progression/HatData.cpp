#include "game/progression/HatData.h"

#include "engine/prefs/Prefs.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/CatalogueRecords.h"
#include "game/progression/OwnershipKey.h"

namespace velkarn {

namespace {
std::optional<std::vector<HatData>>& Cache() {
    static std::optional<std::vector<HatData>> cache;
    return cache;
}
}  // namespace

bool HatData::Unlocked() {
    unlock = ReadOwnership(ItemKey(StringDefine::UnlockedHat, id), price == -1 || defaultHat);
    return unlock;
}

void HatData::SetUnlocked(bool value) {
    engine::Prefs::SetInt(ItemKey(StringDefine::UnlockedHat, id), value ? 1 : 0);
}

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

void HatData::SetPicked(bool) { engine::Prefs::SetInt(StringDefine::PickedHat, id); }

int HatData::CurrentAd() const {
    return engine::Prefs::GetInt(ItemKey(StringDefine::CurrentAdsHat, id), 0);
}

void HatData::SetCurrentAd(int value) {
    engine::Prefs::SetInt(ItemKey(StringDefine::CurrentAdsHat, id), value);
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

std::optional<HatData> HatData::Parse(RecordReader& r) {
    HatData h;
    h.id = r.Int("id");
    h.name = r.String("name", "");
    r.SetName(h.name.empty() ? "hat " + std::to_string(h.id) : h.name);
    h.des = r.String("des", "");
    h.price = r.Int("price", 0);
    h.ads = r.Int("ads", 0);
    h.trial = r.Bool("trial", false);
    h.defaultHat = r.Bool("defaultHat", false);
    h.condition = r.Enum("condition", Condition::None);
    if (!r.ok()) return std::nullopt;
    return h;
}

void HatData::ClearCache() { Cache().reset(); }

}  // namespace velkarn
