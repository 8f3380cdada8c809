#include "engine/render/SpanImage.h"

#include <algorithm>

namespace engine {

namespace {

// A transparent gap this short is kept inside its span: blending a clear pixel leaves the one
// under it as it was, and one span costs less to walk than two.
constexpr int kShortGap = 8;
// Stretches of one colour or of opaque pixels at least this long are spans of their own.
constexpr int kLongRun = 16;

int RunOf(const std::uint32_t* row, int x, int end, auto same) {
    int to = x;
    while (to < end && same(row[to])) ++to;
    return to - x;
}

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
            packed.AddPieces(y, row, x, end);
            x = end;
        }
    }
    packed.spans_.shrink_to_fit();
    packed.pixels_.shrink_to_fit();
    return packed;
}

void SpanImage::Add(int y, const std::uint32_t* row, int x0, int x1, Kind kind) {
    if (x0 >= x1) return;
    spans_.push_back({y, x0, x1, static_cast<std::uint32_t>(pixels_.size()), kind});
    pixels_.insert(pixels_.end(), row + x0, kind == Kind::OneColor ? row + x0 + 1 : row + x1);
}

// The showing pixels [x0, x1) of a row, cut where a long stretch of one colour or of opaque
// pixels starts and ends.
void SpanImage::AddPieces(int y, const std::uint32_t* row, int x0, int x1) {
    int blendedFrom = x0;
    for (int x = x0; x < x1;) {
        const std::uint32_t pixel = row[x];
        const int same = RunOf(row, x, x1, [pixel](std::uint32_t p) { return p == pixel; });
        const int opaque = pixel >> 24 == 255
                               ? RunOf(row, x, x1, [](std::uint32_t p) { return p >> 24 == 255; })
                               : 0;
        if (same < kLongRun && opaque < kLongRun) {
            ++x;
            continue;
        }
        Add(y, row, blendedFrom, x, Kind::Blended);
        const int length = std::max(same, opaque);
        Add(y, row, x, x + length, opaque >= same ? Kind::Opaque : Kind::OneColor);
        x += length;
        blendedFrom = x;
    }
    Add(y, row, blendedFrom, x1, Kind::Blended);
}

}  // namespace engine
