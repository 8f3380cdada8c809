#include "engine/ui/ScrollLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float ScrollLayout::viewportHeight() const {
    const auto* rt = GetComponent<RectTransform>();
    return rt ? rt->size().y : 0.0f;
}

float ScrollLayout::maxScrollOffset() const {
    return std::max(0.0f, contentHeight_ - viewportHeight());
}

void ScrollLayout::SetScrollOffset(float offset) {
    if (std::isnan(offset)) return;
    offset_ = offset;
    Arrange();  // measures the content as it is now, then clamps
}

void ScrollLayout::ScrollBy(float dy) {
    SetScrollOffset(offset_ + dy);
}

void ScrollLayout::Arrange() {
    // Measure first (the content may have grown or shrunk), then place at the clamped offset.
    contentHeight_ = ArrangeChildren(offset_);
    const float clamped = Clamp(offset_, 0.0f, maxScrollOffset());
    if (clamped != offset_) {
        offset_ = clamped;
        ArrangeChildren(offset_);
    }
}

}  // namespace engine
