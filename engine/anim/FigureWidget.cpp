/*
 * Advances a rig by the frame's time and draws its slots through the widget's matrix, with one
 * rig-to-local scale shared by drawing and bone lookup so that the two agree.
 */
#include "engine/anim/FigureWidget.h"

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/DrawnShape.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void FigureWidget::OnFrame() {
    // Set before advancing, so a changed poseStep already counts in this frame.
    skeleton_.SetPoseStep(poseStep);
    Advance(Time::deltaTime());
}

Affine2 FigureWidget::RigToLocal() const {
    return Affine2::Trs({}, 0.0f, {pixelsPerUnit, pixelsPerUnit});
}

std::optional<Vec2> FigureWidget::BoneCanvasPosition(const std::string& bone) const {
    int index = skeleton_.FindBone(bone);
    const RectTransform* rect = rectTransform();
    if (index < 0 || !rect) return std::nullopt;
    return (rect->CanvasMatrix() * RigToLocal())
        .Apply(Vec2{skeleton_.BoneTransform(index).tx, skeleton_.BoneTransform(index).ty});
}

void FigureWidget::DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) {
    std::vector<SlotDrawable> drawables;
    skeleton_.CollectDrawables(localToSpace * RigToLocal(), drawables);
    // Colours multiply, so the slot's own colour is kept under a white widget.
    const Color widgetTint = Multiply(color, tint);
    for (const SlotDrawable& d : drawables) {
        DrawShapes(painter, d.attachment->shapes, d.transform, Multiply(d.color, widgetTint));
    }
}

}  // namespace engine
