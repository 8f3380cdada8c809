#include "engine/render/SpanImage.h"

#include <algorithm>

namespace engine {

namespace {

// A transparent gap this short is kept inside its span: blending a clear pixel leaves the one
// under it as it was, and one span costs less to walk than two.
constexpr int kShortGap = 8;

PixelBox BoundsOf(const std::vector<PixelBox>& boxes, const Image& image) {
    PixelBox bounds{image.width(), image.height(), 0, 0};
    for (const PixelBox& b : boxes) {
        if (b.empty()) continue;
        bounds = {std::min(bounds.x0, b.x0), std::min(bounds.y0, b.y0), std::max(bounds.x1, b.x1),
                  std::max(bounds.y1, b.y1)};
    }
    return bounds.Intersect({0, 0, image.width(), image.height()});
}

}  // namespace

SpanImage SpanImage::Pack(const Image& image, std::vector<PixelBox> boxes) {
    SpanImage packed;
    const PixelBox bounds = BoundsOf(boxes, image);
    packed.boxes_ = std::move(boxes);
    if (bounds.empty()) return packed;
    for (int y = bounds.y0; y < bounds.y1; ++y) {
        const std::uint32_t* row = image.row(y);
        int x = bounds.x0;
        while (true) {
            while (x < bounds.x1 && row[x] == 0) ++x;
            if (x == bounds.x1) break;
            int end = x + 1, clear = 0;
            for (int i = end; i < bounds.x1 && clear < kShortGap; ++i) {
                clear = row[i] == 0 ? clear + 1 : 0;
                if (clear == 0) end = i + 1;
            }
            packed.spans_.push_back({y, x, end, static_cast<std::uint32_t>(packed.pixels_.size())});
            packed.pixels_.insert(packed.pixels_.end(), row + x, row + end);
            x = end;
        }
    }
    packed.spans_.shrink_to_fit();
    packed.pixels_.shrink_to_fit();
    return packed;
}

}  // namespace engine
