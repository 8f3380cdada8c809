/*
 * Fits the reference screen into an output of any size and maps output pixels back through the
 * same scale and offset.
 */
#include "engine/render/Viewport.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.h"

namespace engine {

Viewport Viewport::Letterbox(int outputWidth, int outputHeight) {
    Viewport v;
    if (outputWidth <= 0 || outputHeight <= 0) return v;
    // The smaller ratio wins: 1920x1200 gives 1.5, not 1.67, so the view is 1920x1080 with bars of
    // 60 pixels.
    v.scale = std::min(static_cast<float>(outputWidth) / kReferenceWidth,
                       static_cast<float>(outputHeight) / kReferenceHeight);
    v.width = std::clamp(static_cast<int>(std::lround(kReferenceWidth * v.scale)), 1, outputWidth);
    v.height =
        std::clamp(static_cast<int>(std::lround(kReferenceHeight * v.scale)), 1, outputHeight);
    v.x = (outputWidth - v.width) / 2;
    v.y = (outputHeight - v.height) / 2;
    return v;
}

Vec2 Viewport::ToReference(Vec2 output) const {
    if (scale <= 0) return {};
    return {(output.x - x) / scale, (output.y - y) / scale};
}

}  // namespace engine
