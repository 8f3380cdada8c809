/*
 * Computes a widget's box from its anchors, pivot and parent's box, and writes the resulting
 * position into its transform. Sizes are worked out afresh up the chain of parents on every call,
 * while the canvas and parent rectangle are cached per structure revision. Apply has to run on
 * parents before children for canvas positions to agree. The remaining methods carry the box into
 * canvas or screen space.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    pivot = pivotAt;
    anchoredPosition = position;
    sizeDelta = size;
}

// Uses the current pivot, so a later pivot change shifts the box. In a parent 200 wide with insets
// 10 and 30 and pivot 0.5, the width is 200 - 40 = 160 and the offset 5 - 15 = -10, which spans 10
// to 170.
void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(insetMin.x + insetMax.x), -(insetMin.y + insetMax.y)};
    anchoredPosition = {insetMin.x * (1 - pivot.x) - insetMax.x * pivot.x,
                        insetMin.y * (1 - pivot.y) - insetMax.y * pivot.y};
}

const RectTransform::Above& RectTransform::above() const {
    const std::uint64_t structure = GameObject::structureRevision();
    if (above_.structure != structure) {
        const Transform* parent = transform().parent();
        above_.canvas = Canvas::TopLevelOf(gameObject());
        above_.parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
        above_.structure = structure;
    }
    return above_;
}

// True only on the top-level canvas's object; a nested canvas is laid out like any other widget.
bool RectTransform::IsCanvasRoot() const {
    const Canvas* root = canvas();
    return root && &root->gameObject() == &gameObject();
}

Vec2 RectTransform::size() const {
    if (IsCanvasRoot() && canvas()->space == Space::Screen) {
        return {static_cast<float>(kReferenceWidth), static_cast<float>(kReferenceHeight)};
    }
    const RectTransform* parent = IsCanvasRoot() ? nullptr : parentRect();
    // Without a parent rectangle the anchors add nothing and the size is `sizeDelta` alone.
    const Vec2 parentSize = parent ? parent->size() : Vec2{};
    return {(anchorMax.x - anchorMin.x) * parentSize.x + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * parentSize.y + sizeDelta.y};
}

Rect RectTransform::rect() const {
    const Vec2 s = size();
    // A screen root starts at (0, 0) whatever its pivot, so its space is the canvas space.
    if (IsCanvasRoot() && canvas()->space == Space::Screen) return {0, 0, s.x, s.y};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// Needs a parent rectangle, which Apply checks first. With a parent 200 wide and pivot 0.5, its
// box starts at -100; anchor 1 and offset -20 give -100 + 200 - 20 = 80.
Vec2 RectTransform::LayoutPosition() const {
    const RectTransform* parent = parentRect();
    const Rect p = parent->rect();
    const Vec2 anchor{Lerp(anchorMin.x, anchorMax.x, pivot.x),
                      Lerp(anchorMin.y, anchorMax.y, pivot.y)};
    return {p.x + anchor.x * p.w + anchoredPosition.x, p.y + anchor.y * p.h + anchoredPosition.y};
}

void RectTransform::Apply() {
    // A canvas root, or a widget hung under a plain object, keeps the transform it was given.
    if (IsCanvasRoot() || !parentRect()) return;
    Transform& t = transform();
    // Comes before the new position is worked out, or an outside move would be overwritten. If the
    // last pass wrote x 50 and a tween made it 60, the offset grows by 10.
    if (hasPlaced_ && t.localPosition() != placed_) anchoredPosition += t.localPosition() - placed_;
    placed_ = LayoutPosition();
    hasPlaced_ = true;
    t.SetLocalPosition(placed_);
}

Canvas* RectTransform::canvas() const {
    return above().canvas;
}

Affine2 RectTransform::CanvasMatrix() const {
    const Canvas* root = canvas();
    if (!root) return transform().WorldMatrix();
    Affine2 m{};
    // Stops below the root, whose own placement RootMatrix adds.
    for (const Transform* t = &transform(); t && t != &root->transform(); t = t->parent()) {
        m = t->LocalMatrix() * m;
    }
    return root->RootMatrix() * m;
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
    const Rect r = rect();
    const Affine2 m = CanvasMatrix();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
            m.Apply({r.xMax(), r.y})};
}

Rect RectTransform::CanvasRect() const {
    const auto corners = CanvasCorners();
    return BoundsOf(corners.data(), 4);
}

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    // The upper edge becomes the origin: with a height of 720, a box at y 100 and 50 high gets y
    // 720 - 150 = 570.
    return {r.x, kReferenceHeight - r.yMax(), r.w, r.h};
}

// Needs at least one point, since the first is read without a check.
Rect BoundsOf(const Vec2* points, int count) {
    Vec2 lo = points[0], hi = points[0];
    for (int i = 1; i < count; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 ScreenToCanvas(Vec2 p) {
    return {p.x, kReferenceHeight - p.y};
}

}  // namespace engine
