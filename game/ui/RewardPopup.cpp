#include "game/ui/RewardPopup.h"

#include "engine/core/Log.h"
#include "game/foundation/MyUtil.h"

namespace velkarn {

void RewardPopup::OnCreate() {
    if (auto* figure = skeletonGraphic.get()) figure->Initialize();
}

void RewardPopup::Show(const ItemRewardData& data) {
    for (const ItemReward& entry : itemRewards) {
        auto* rect = entry.rectTransform.get();
        if (!rect) {
            engine::Log::Warning("RewardPopup: an entry of kind " +
                                 std::string(ToString(entry.itemRewardType)) +
                                 " has no display rectangle; it is left out");
            continue;
        }
        // The entry of the prize's kind is shown and every other one hidden, so whatever an
        // earlier prize hid comes back when its kind is won again.
        bool wonKind = entry.itemRewardType == data.ItemRewardType;
        rect->gameObject().SetActive(wonKind);
        if (wonKind && data.ItemRewardType == ItemRewardType::Hat) {
            ShowOnlyPicture(*rect, data.hatId);
        }
    }
    // The figure presents a won set and nothing else: it would still wear the last set won
    // under a coin or hat prize otherwise.
    if (auto* figure = skeletonGraphic.get()) {
        bool set = data.ItemRewardType == ItemRewardType::Skin;
        figure->gameObject().SetActive(set);
        if (set) figure->SetSkin(data.skinName);
    }
    if (auto* label = amount.get())
        label->text = std::string("x").append(MyUtil::FormatMoney(data.amount));
}

void RewardPopup::ShowOnlyPicture(engine::RectTransform& pictures, int index) {
    const auto& children = pictures.transform().children();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        children[i]->gameObject().SetActive(i == index);
    }
}

}  // namespace velkarn
