#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Enums.h"

namespace engine {
class JsonReader;
}

namespace velkarn {

// One prize the lucky-spin wheel may hold, asset set "LuckySpin".
struct LuckySpinData {
    int id = 0;
    ItemRewardType itemRewardType = ItemRewardType::None;
    std::string skinName;  // a set's name, for a Skin prize
    std::string hatName;   // a hat's id in decimal, for a Hat prize
    int amount = 0;        // coins for a Coin prize; shown after "x" on every slot
    LuckySpinType luckySpinType = LuckySpinType::Common;

    // The hat id `hatName` holds; none when it is not a whole decimal number.
    std::optional<int> HatId() const;

    static std::vector<LuckySpinData> LoadAll();
    static LuckySpinData Parse(engine::JsonReader& record);
};

}  // namespace velkarn
