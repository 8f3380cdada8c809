/*
 * Paints a sprite or a plain box into the widget's rectangle and tells the look key which values
 * that picture depends on. The fill amount works as a clip around the drawing, so sprite and box
 * share one way of being cut. A value that newly affects the drawing belongs in AddLookInputs as
 * well.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

void UiImage::DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) {
    const auto* rt = rectTransform();
    const float fill = Clamp(fillAmount, 0.0f, 1.0f);
    if (!rt || fill <= 0.0f) return;
    const Color paint = Multiply(color, tint);
    if (paint.a <= 0.0f) return;
    const Rect box = rt->rect();
    painter.SetTransform(localToSpace);
    const bool cut = fill < 1.0f;
    // The picture keeps its full size and only the clip shrinks: a box 200 wide at fill 0.25 shows
    // its left 50 units, uncovered rather than squeezed.
    if (cut) {
        Rect shown = box;
        if (fillDirection == FillDirection::Horizontal) shown.w *= fill;
        if (fillDirection == FillDirection::Vertical) shown.h *= fill;
        painter.PushClip(shown);
    }
    if (sprite) {
        DrawSpriteIn(painter, box, paint);
    } else if (cornerRadius > 0.0f) {
        // The radius is capped at half the shorter side: 16 on a 100 by 20 box becomes 10.
        painter.FillRoundedRect(box, std::min({cornerRadius, box.w * 0.5f, box.h * 0.5f}), paint);
    } else {
        painter.FillRect(box, paint);
    }
    if (cut) painter.PopClip();
}

bool UiImage::AddLookInputs(LookKey& key) const {
    key.AddColor(color);
    key.AddFloat(fillAmount);
    key.AddWord(static_cast<std::uint64_t>(fillDirection));
    key.AddFloat(cornerRadius);
    key.AddWord(preserveAspect);
    key.AddWord(sprite ? sprite->serial() : 0);
    if (sprite) {
        key.AddVec2(sprite->WorldSize());
        key.AddVec2(sprite->pivot);
    }
    return true;
}

void UiImage::DrawSpriteIn(Painter& painter, const Rect& box, Color paint) const {
    const Vec2 size = sprite->WorldSize();
    if (size.x <= 0 || size.y <= 0) return;
    Vec2 scale{box.w / size.x, box.h / size.y};
    Vec2 origin{box.x, box.y};
    if (preserveAspect) {
        // The smaller scale fits both ways, and the spare room is split evenly. A 1 by 1 sprite in
        // a 200 by 100 box gets scale 100 and starts 50 in from the left.
        const float s = std::min(scale.x, scale.y);
        origin += Vec2{box.w - size.x * s, box.h - size.y * s} * 0.5f;
        scale = {s, s};
    }
    // The sprite's pivot sits at its own origin; move its lower-left corner onto the box's.
    const Vec2 pivotAt{origin.x + sprite->pivot.x * size.x * scale.x,
                       origin.y + sprite->pivot.y * size.y * scale.y};
    painter.DrawSprite(*sprite, Affine2::Trs(pivotAt, 0.0f, scale), paint);
}

}  // namespace engine
