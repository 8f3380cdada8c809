/*
 * Dresses a figure and lines up rectangles so that a hat follows the body's pose. HatOnTip reads
 * the pose at the moment it is called, so it has to run again whenever the body moves.
 */
#include "game/progression/FigureDressing.h"

#include "engine/anim/FigureWidget.h"
#include "engine/ui/RectTransform.h"

namespace velkarn {

void FigureDressing::Wear(engine::FigureWidget& figure, const std::string& skinName) {
    figure.SetSkin(skinName);
    figure.SetAnimation(0, "idle", true);
}

void FigureDressing::PlaceAtSpot(const engine::RectTransform& spot, engine::FigureWidget& figure) {
    engine::RectTransform* rect = figure.rectTransform();
    if (!rect) return;
    rect->anchorMin = spot.anchorMin;
    rect->anchorMax = spot.anchorMax;
    rect->pivot = spot.pivot;
    rect->anchoredPosition = spot.anchoredPosition;
    rect->sizeDelta = spot.sizeDelta;
}

void FigureDressing::HatOnTip(engine::FigureWidget& body, engine::FigureWidget& hat) {
    const engine::RectTransform* bodyRect = body.rectTransform();
    engine::RectTransform* rect = hat.rectTransform();
    if (!bodyRect || !rect) return;
    const int tip = body.skeleton().FindBone(kHatTipBone);
    // A negative index means the skeleton has no such bone; the hat then keeps its last place.
    if (tip < 0) return;
    const auto& bone = body.skeleton().BoneTransform(tip);
    rect->anchorMin = bodyRect->anchorMin;
    rect->anchorMax = bodyRect->anchorMax;
    rect->pivot = bodyRect->pivot;
    // Bone offsets are in skeleton units, so they are scaled to pixels first: tx 2 at 50 pixels
    // per unit moves the hat 100 to the right.
    rect->anchoredPosition =
        bodyRect->anchoredPosition + engine::Vec2{bone.tx, bone.ty} * body.pixelsPerUnit;
    hat.pixelsPerUnit = body.pixelsPerUnit;
}

}  // namespace velkarn
