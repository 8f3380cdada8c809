/*
 * Fills the wardrobe's list entries from catalogue records. Each Setup copies its record into the
 * view first and then sets the picture and the marks from that copy.
 */
#include "game/progression/WardrobeItemViews.h"

namespace velkarn {

namespace {
void Show(const engine::Ref<engine::GameObject>& part, bool shown) {
    // A part that is not assigned is skipped.
    if (auto* go = part.get()) go->SetActive(shown);
}
}  // namespace

void ColorItemView::Setup(const ColorData& data) {
    mColorData = data;
    if (auto* swatch = img.get()) swatch->sprite = mColorData.sprite;
    const bool worn = mColorData.Selected();
    Show(selected, worn);
    Show(checkedImg, worn);
}

void HatItemView::Setup(const HatData& data) {
    hatData = data;
    if (auto* pictures = hats.get()) {
        const auto& children = pictures->transform().children();
        for (int i = 0; i < static_cast<int>(children.size()); ++i) {
            // Exactly the picture at the hat's id is shown; an id with no child, such as -1, hides
            // them all.
            children[i]->gameObject().SetActive(i == hatData.id);
        }
    }
    Show(lockRect, !hatData.Unlocked());
    Show(selectedRect, hatData.Picked());
}

void SkinItemView::Setup(const SkinData& data) {
    // Picked() updates a field of the record, so it is asked of this copy and not of the const
    // argument.
    skinData = data;
    if (auto* figure = skeletonGraphic.get()) {
        figure->SetSkin(skinData.name);
        figure->SetAnimation(0, "idle", true);
    }
    Show(lockRect, !skinData.Unlocked());
    Show(pickedRect, skinData.Picked());
}

}  // namespace velkarn
