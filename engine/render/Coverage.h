#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Intersect(const PixelBox& o) const;
};

// Exact-area anti-aliasing: how much of each pixel of a box a shape covers, 0..1.
// Reused between shapes so that a frame allocates nothing once warm.
class Coverage {
public:
    // A polygon (non-zero winding, clamped) in pixel coordinates, limited to `clip`.
    // Returns the box that holds coverage (possibly empty).
    PixelBox FillPolygon(std::span<const Vec2> points, const PixelBox& clip);
    // Round-capped segments of the given half-width, united (overlaps do not add up).
    PixelBox StrokeSegments(std::span<const Vec2> points, bool closed, float halfWidth,
                            const PixelBox& clip);

    // Coverage of pixel (x, y) of the last box; valid only inside it.
    const float* row(int y) const {
        return cells_.data() + static_cast<std::size_t>(y - box_.y0) * stride_;
    }
    const PixelBox& box() const { return box_; }

private:
    void Prepare(const PixelBox& box);
    void AddLine(Vec2 p0, Vec2 p1);
    void AddClippedLine(Vec2 p0, Vec2 p1, float width);

    PixelBox box_;
    int stride_ = 0;
    int rows_ = 0;
    std::vector<float> cells_;
};

}  // namespace engine
