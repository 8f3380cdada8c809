#pragma once

#include "engine/core/Math.h"

namespace engine {

// Where the 16:9 reference screen lands in an output of any size: as large as fits, centred,
// with bars on the two sides that are too long.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float scale = 1.0f;  // output pixels per reference pixel

    static Viewport Letterbox(int outputWidth, int outputHeight);
    // Output pixel -> reference pixel (may fall outside 0..1280 x 0..720 on the bars).
    Vec2 ToReference(Vec2 output) const;
};

}  // namespace engine
