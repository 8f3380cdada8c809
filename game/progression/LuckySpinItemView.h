#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/progression/LuckySpinData.h"
#include "game/ui/RewardPopup.h"

namespace velkarn {

// One slot of the lucky-spin wheel, or the wheel's result panel: the picture of the prize's
// kind, the set's figure or the hat's picture, and the "x" amount.
class LuckySpinItemView : public engine::Component {
public:
    std::vector<ItemReward> itemRewards;  // the Skin entry's rectangle is its figure
    engine::Ref<engine::Text> amount;
    // The slot's background, tinted by the prize's rarity.
    engine::Ref<engine::UiImage> rarityImg;
    int index = 0;
    LuckySpinData luckySpinData;

    void Setup(const LuckySpinData& data);
};

}  // namespace velkarn
