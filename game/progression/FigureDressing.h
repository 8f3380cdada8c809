#pragma once

#include <string>

namespace engine {
class FigureWidget;
class RectTransform;
}  // namespace engine

namespace velkarn {

// Where a dressed figure stands in a screen and where its hat rides.
struct FigureDressing {
    static constexpr const char* kHatTipBone = "hat_tip";

    // The figure in the look `skinName`, standing idle.
    static void Wear(engine::FigureWidget& figure, const std::string& skinName);
    // The figure takes its placeholder's place; the two share a parent.
    static void PlaceAtSpot(const engine::RectTransform& spot, engine::FigureWidget& figure);
    // The hat figure on the body's hat tip as posed this frame; the hat hangs on the same point
    // of the same parent as the body. Nothing for a body without that bone.
    static void HatOnTip(engine::FigureWidget& body, engine::FigureWidget& hat);
};

}  // namespace velkarn
