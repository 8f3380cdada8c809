#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A box that lays out its active children (entries a caller takes from a pool and parents
// here) and scrolls them vertically: dragged by a pointer or turned by the wheel. Entries are
// clipped to the box, and a pointer outside the box never reaches them.
//
// Scroll offset 0 shows the top of the content; it never goes past the end.
class ScrollLayout : public Component {
public:
    float padding = 0.0f;
    float scrollSensitivity = 40.0f;  // canvas units per wheel notch
    bool clip = true;

    float scrollOffset() const { return offset_; }
    float maxScrollOffset() const;
    float contentHeight() const { return contentHeight_; }
    void SetScrollOffset(float offset);
    // Moves the content by a pointer drag (canvas units, y up: dragging up shows what is below).
    void ScrollBy(float dy);
    // Wheel notches as the mouse gives them: positive turns towards the top.
    void Wheel(float notches) { ScrollBy(-notches * scrollSensitivity); }

    // Places the children; the UI system's layout pass calls it before the children apply.
    void Arrange();

protected:
    // Sets every active child's layout for a content scrolled by `offset`; returns the height
    // of the content.
    virtual float ArrangeChildren(float offset) = 0;
    float viewportHeight() const;

private:
    float offset_ = 0.0f;
    float contentHeight_ = 0.0f;
};

}  // namespace engine
