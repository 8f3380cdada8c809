#pragma once

#include <vector>

#include "engine/anim/FigureWidget.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/Enums.h"
#include "game/ui/ItemRewardData.h"

namespace velkarn {

// One display entry of the popup (the lucky-spin wheel lists its slots the same way).
struct ItemReward {
    ItemRewardType itemRewardType = ItemRewardType::None;
    // For a Hat entry its children are one picture per hat, in hat-id order.
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::FigureWidget> skeletonGraphic;  // the wheel's entries only
};

// Shows one won prize: coins, a set (worn by the fighter figure) or a hat. The caller makes the
// popup visible first; closing it is the layout's business.
class RewardPopup : public engine::Component {
public:
    engine::Ref<engine::Text> amount;
    std::vector<ItemReward> itemRewards;
    engine::Ref<engine::FigureWidget> skeletonGraphic;

    void OnCreate() override;
    void Show(const ItemRewardData& data);

private:
    static void ShowOnlyPicture(engine::RectTransform& pictures, int index);
};

}  // namespace velkarn
