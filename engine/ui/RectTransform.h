#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class Canvas;

// Where a widget sits inside its parent's rectangle. Canvas units, y up: anchor (0, 0) is the
// parent's lower-left corner and (1, 1) its upper-right one. The widget's size is the stretch
// between its anchors plus `sizeDelta`; its pivot lands on the anchor point (between the
// anchors, at the pivot's fraction) moved by `anchoredPosition`.
//
// The layout pass writes the result into the object's transform. A move made on the transform
// itself (a tween, a script) is folded into `anchoredPosition` on the next pass, so both ways of
// moving a widget keep working; rotation and scale stay the transform's own.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.0f, 100.0f};

    // A fixed-size widget hung on one anchor point of its parent.
    void Place(Vec2 anchor, Vec2 pivotAt, Vec2 position, Vec2 size);
    // Fills the parent, less the insets (left/bottom, right/top).
    void Stretch(Vec2 insetMin = {}, Vec2 insetMax = {});

    Vec2 size() const;
    // In the widget's own space: the pivot is the origin.
    Rect rect() const;

    // Local space -> the canvas space (reference units for a screen canvas, world units for a
    // world canvas).
    Affine2 CanvasMatrix() const;
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> CanvasCorners() const;
    Rect CanvasRect() const;
    // On a screen canvas: the box on the reference screen (pixels, origin upper-left, y down).
    Rect ScreenRect() const;

    // The top-level canvas above (or on) this widget; none outside any canvas.
    Canvas* canvas() const;

    // Writes the layout into the transform. The layout pass of the UI system calls it top-down.
    void Apply();

private:
    // What lies above the widget, asked for several times by every widget every frame; kept
    // while the shape of the scene's trees holds.
    struct Above {
        Canvas* canvas = nullptr;
        RectTransform* parentRect = nullptr;
        std::uint64_t structure = ~std::uint64_t{0};
    };
    const Above& above() const;

    RectTransform* parentRect() const { return above().parentRect; }
    bool IsCanvasRoot() const;
    Vec2 LayoutPosition() const;

    mutable Above above_;

    Vec2 placed_{};
    bool hasPlaced_ = false;
};

// Bounding box of points.
Rect BoundsOf(const Vec2* points, int count);
// Reference screen (y down) -> canvas space (y up).
Vec2 ScreenToCanvas(Vec2 screenPoint);

}  // namespace engine
