/*
 * Fills one wheel slot from a prize record: the picture of its kind, the background tint and the
 * amount. Setup may run many times on the same view with different prizes, so each pass switches
 * off the pictures that do not apply as well as switching on the one that does.
 */
#include "game/progression/LuckySpinItemView.h"

#include "engine/core/Color.h"
#include "game/foundation/MyUtil.h"

namespace velkarn {

namespace {

// The slot colours by rarity, so the rare prizes stand out on the wheel.
struct RarityLook {
    engine::Color common = engine::Color::FromBytes(74, 64, 120);
    engine::Color rare = engine::Color::FromBytes(47, 110, 220);
    engine::Color superRare = engine::Color::FromBytes(226, 150, 20);
};
constexpr RarityLook kRarity;

engine::Color RarityColor(LuckySpinType type) {
    switch (type) {
        case LuckySpinType::Rare:
            return kRarity.rare;
        case LuckySpinType::SuperRare:
            return kRarity.superRare;
        case LuckySpinType::Common:
            break;
    }
    return kRarity.common;
}

}  // namespace

void LuckySpinItemView::Setup(const LuckySpinData& data) {
    luckySpinData = data;
    const ItemRewardType kind = luckySpinData.itemRewardType;
    for (const ItemReward& entry : itemRewards) {
        if (kind == ItemRewardType::Skin && entry.itemRewardType == ItemRewardType::Skin) {
            if (auto* figure = entry.skeletonGraphic.get()) {
                // The figure is activated and initialized before it is given its skin, and the
                // entry is then done. For any other kind of prize this entry falls through to the
                // code below, which hides it by its rectangle.
                figure->gameObject().SetActive(true);
                figure->Initialize();
                figure->SetSkin(luckySpinData.skinName);
            }
            continue;
        }
        auto* rect = entry.rectTransform.get();
        if (!rect) continue;
        rect->gameObject().SetActive(entry.itemRewardType == kind);
        if (kind == ItemRewardType::Hat && entry.itemRewardType == ItemRewardType::Hat) {
            const std::optional<int> hatId = luckySpinData.HatId();
            const auto& pictures = rect->transform().children();
            for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
                // Child order is the hat id: id 3 shows only the fourth picture. Without a
                // readable id, or with one past the last child, no picture shows, so reordering
                // the children changes which hat is seen.
                pictures[i]->gameObject().SetActive(hatId == i);
            }
        }
    }
    if (auto* image = rarityImg.get()) image->color = RarityColor(luckySpinData.luckySpinType);
    if (auto* label = amount.get()) {
        label->text = std::string("x").append(MyUtil::FormatMoney(luckySpinData.amount));
    }
}

}  // namespace velkarn
