#pragma once

#include <cstdint>
#include <string>

#include "game/foundation/Enums.h"

namespace velkarn {

// One won prize, as the reward popup shows it; the payload of ShowRewardPopup.
struct ItemRewardData {
    velkarn::ItemRewardType ItemRewardType = velkarn::ItemRewardType::None;
    std::int32_t amount = 0;  // shown after "x"
    std::string skinName;     // the set worn by the figure, for a Skin prize
    std::int32_t hatId = 0;   // the hat picture shown, for a Hat prize
};

}  // namespace velkarn
