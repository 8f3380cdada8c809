/*
 * Loads the wheel's prizes and turns a hat prize's text into an id.
 */
#include "game/progression/LuckySpinData.h"

#include <charconv>

#include "game/progression/CatalogueRecords.h"

namespace velkarn {

std::optional<int> LuckySpinData::HatId() const {
    int id = 0;
    const char* end = hatName.data() + hatName.size();
    auto [next, error] = std::from_chars(hatName.data(), end, id);
    // The whole text must be used up: "12" gives 12, while "12a" stops at the letter and gives
    // none, as does an empty name or a number too large for int.
    if (hatName.empty() || error != std::errc() || next != end) return std::nullopt;
    return id;
}

std::vector<LuckySpinData> LuckySpinData::LoadAll() {
    return LoadCatalogue<LuckySpinData>("LuckySpin", &LuckySpinData::Parse);
}

LuckySpinData LuckySpinData::Parse(engine::JsonReader& r) {
    LuckySpinData d;
    // Only the id is required; the other fields fall back to defaults, so a record without a prize
    // type loads as None.
    d.id = r.RequiredInteger<int>("id");
    d.itemRewardType = ReadEnum(r, "itemRewardType", ItemRewardType::None);
    d.skinName = r.String("skinName", "");
    d.hatName = r.String("hatName", "");
    d.amount = r.Integer("amount", 0);
    d.luckySpinType = ReadEnum(r, "luckySpinType", LuckySpinType::Common);
    return d;
}

}  // namespace velkarn
