#include "engine/render/Coverage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The smallest box of real numbers around some points.
struct Extent {
    float x0, y0, x1, y1;
};

Extent ExtentOf(std::span<const Vec2> points) {
    Extent e{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec2 p : points) {
        e.x0 = std::min(e.x0, p.x);
        e.x1 = std::max(e.x1, p.x);
        e.y0 = std::min(e.y0, p.y);
        e.y1 = std::max(e.y1, p.y);
    }
    return e;
}

// The pixels an extent touches, within the clip.
PixelBox PixelsOf(const Extent& e, const PixelBox& clip) {
    // Far-away points must not overflow the integer box.
    auto lo = [](float v) { return static_cast<int>(std::floor(Clamp(v, -1e7f, 1e7f))); };
    auto hi = [](float v) { return static_cast<int>(std::ceil(Clamp(v, -1e7f, 1e7f))); };
    return PixelBox{lo(e.x0), lo(e.y0), hi(e.x1), hi(e.y1)}.Intersect(clip);
}

// An ellipse whose axes differ by less than this share is a circle.
constexpr float kRound = 1e-5f;

// Below this lean (cells of run per row of rise) an edge crosses a cell border only by
// rounding; the bound keeps the share each crossed cell takes finite.
constexpr float kLeastLean = 1e-3f;

// The smallest whole number not below v, for v >= 0 (truncation is much cheaper than ceil).
int CeilOfNonNegative(float v) {
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

// One row's part of an edge, from x = xa at its top to xb at its bottom, changing the winding
// by `rise` (the signed height it spans in the row). Inside the row the change is spread over
// the cells it crosses by how much of its run lies left of each border; a cell crossed whole
// takes `perCell`, the same in every row of the edge.
inline void AddCrossing(float* line, PixelSpan& span, float xa, float xb, float rise,
                        float perCell) {
    const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
    // x is never negative here, so truncation is the floor.
    const int x0i = static_cast<int>(x0);
    const float x0Floor = static_cast<float>(x0i);
    if (x1 <= x0Floor + 1.0f) {  // within one cell: most rows of most edges
        span.x0 = std::min(span.x0, x0i);
        span.x1 = std::max(span.x1, x0i + 2);
        const float right = rise * (0.5f * (xa + xb) - x0Floor);
        line[x0i] += rise - right;
        line[x0i + 1] += right;
        return;
    }
    const int x1i = CeilOfNonNegative(x1);
    span.x0 = std::min(span.x0, x0i);
    span.x1 = std::max(span.x1, x1i + 1);
    const float x0f = x0 - x0Floor;
    const float x1f = x1 - static_cast<float>(x1i) + 1.0f;
    const float first = 0.5f * perCell * (1.0f - x0f) * (1.0f - x0f);
    const float last = 0.5f * perCell * x1f * x1f;
    line[x0i] += first;
    if (x1i == x0i + 2) {
        line[x0i + 1] += rise - first - last;
    } else {
        const float second = perCell * (1.5f - x0f);
        line[x0i + 1] += second - first;
        for (int xi = x0i + 2; xi < x1i - 1; ++xi) line[xi] += perCell;
        const float beforeLast = second + static_cast<float>(x1i - x0i - 3) * perCell;
        line[x1i - 1] += rise - beforeLast - last;
    }
    line[x1i] += last;
}

}  // namespace

// Every cell outside the last shape's spans is zero, so the next shape only has to clear those
// spans rather than its whole box.
void Coverage::ClearLastShape() {
    for (int y = 0; y < rows_; ++y) {
        const PixelSpan& s = spans_[y];
        float* line = cells_.data() + static_cast<std::size_t>(y) * stride_;
        if (s.x0 < s.x1) std::fill(line + s.x0, line + s.x1, 0.0f);
    }
    rows_ = 0;
    box_ = {};
}

// A shape summed along its rows adds into its cells, which start at zero.
void Coverage::Prepare(const PixelBox& box, bool summed) {
    box_ = box;
    summed_ = summed;
    stride_ = box.x1 - box.x0 + 2;
    rows_ = box.y1 - box.y0;
    std::size_t needed = static_cast<std::size_t>(stride_) * rows_;
    if (cells_.size() < needed) cells_.resize(needed);
    spans_.assign(static_cast<std::size_t>(rows_), PixelSpan{stride_, 0});
}

Coverage Coverage::Trimmed() const {
    Coverage copy;
    copy.box_ = box_;
    copy.stride_ = stride_;
    copy.rows_ = rows_;
    copy.summed_ = summed_;
    copy.cells_.assign(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(cellCount()));
    copy.spans_ = spans_;
    return copy;
}

// Signed area accumulation along one edge, in box-relative coordinates with x inside
// [0, width]; y may reach past the box, whose rows alone are walked. The running sum of a row
// later gives the coverage. The edge is walked a row at a time with nothing divided per row.
void Coverage::AddLine(Vec2 p0, Vec2 p1) {
    if (std::fabs(p0.y - p1.y) <= 1e-7f) return;
    float dir = 1.0f;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1.0f;
    }
    const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    const float perCell = dir / std::max(std::fabs(dxdy), kLeastLean);
    const float top = std::max(p0.y, 0.0f);
    const float bottom = std::min(p1.y, static_cast<float>(rows_));
    if (!(top < bottom)) return;  // also when a point is not a number
    // Stepping row by row drifts by rounding; kept within the edge, x never leaves the box.
    const float xLow = std::min(p0.x, p1.x), xHigh = std::max(p0.x, p1.x);
    float x = std::clamp(p0.x + (top - p0.y) * dxdy, xLow, xHigh);
    const int y = static_cast<int>(top);
    const int yEnd = CeilOfNonNegative(bottom);
    float* line = cells_.data() + static_cast<std::size_t>(y) * stride_;
    PixelSpan* span = spans_.data() + y;
    auto nextRow = [&](float rise) {
        const float xNext = std::clamp(x + dxdy * rise, xLow, xHigh);
        AddCrossing(line, *span, x, xNext, rise * dir, perCell);
        x = xNext;
        line += stride_;
        ++span;
    };
    // Every row between the first and the last is crossed whole: it rises by exactly one.
    nextRow(std::min(static_cast<float>(y) + 1.0f, bottom) - top);
    if (y + 1 == yEnd) return;
    for (int whole = y + 1; whole < yEnd - 1; ++whole) nextRow(1.0f);
    nextRow(bottom - static_cast<float>(yEnd - 1));
}

// Parts of an edge left or right of the box still change the winding of the pixels beside
// them, so they are pressed flat onto the box side rather than dropped.
void Coverage::AddClippedLine(Vec2 p0, Vec2 p1, float width) {
    if (p0.x >= 0 && p1.x >= 0 && p0.x <= width && p1.x <= width) {  // most edges
        AddLine(p0, p1);
        return;
    }
    float ts[2];
    int nt = 0;
    for (float bound : {0.0f, width}) {
        if ((p0.x - bound) * (p1.x - bound) < 0) ts[nt++] = (bound - p0.x) / (p1.x - p0.x);
    }
    if (nt == 2 && ts[0] > ts[1]) std::swap(ts[0], ts[1]);
    Vec2 chain[4] = {p0};
    int n = 1;
    for (int i = 0; i < nt; ++i) chain[n++] = p0 + (p1 - p0) * ts[i];
    chain[n++] = p1;
    for (int i = 0; i + 1 < n; ++i) {
        AddLine({Clamp(chain[i].x, 0, width), chain[i].y},
                {Clamp(chain[i + 1].x, 0, width), chain[i + 1].y});
    }
}

PixelBox Coverage::FillPolygon(std::span<const Vec2> points, const PixelBox& clip) {
    const std::size_t end = points.size();
    return FillContours(points, {&end, 1}, clip);
}

PixelBox Coverage::FillContours(std::span<const Vec2> points, std::span<const std::size_t> ends,
                                const PixelBox& clip) {
    ClearLastShape();
    if (points.size() < 3) return box_;
    const Extent extent = ExtentOf(points);
    const PixelBox box = PixelsOf(extent, clip);
    if (box.empty()) return box_;
    Prepare(box, true);
    const Vec2 origin{static_cast<float>(box.x0), static_cast<float>(box.y0)};
    const float width = static_cast<float>(box.x1 - box.x0);
    // Unless the clip cut a side off, every edge lies across the box.
    const bool sideCut = extent.x0 < box.x0 || extent.x1 > box.x1;
    std::size_t begin = 0;
    for (std::size_t end : ends) {
        for (std::size_t i = begin; i < end; ++i) {
            const std::size_t next = i + 1 < end ? i + 1 : begin;
            if (sideCut) {
                AddClippedLine(points[i] - origin, points[next] - origin, width);
            } else {
                AddLine(points[i] - origin, points[next] - origin);
            }
        }
        begin = end;
    }
    // Right of the last edge a row's winding is back to nothing, so only its span is summed;
    // the two cells past the box's side are cleared for the next shape.
    const int w = box.x1 - box.x0;
    for (int y = 0; y < rows_; ++y) {
        PixelSpan& s = spans_[y];
        s.x1 = std::min(s.x1, w);
        float* line = cells_.data() + static_cast<std::size_t>(y) * stride_;
        line[w] = line[w + 1] = 0.0f;
    }
    return box_;
}

namespace {

// A ring's unit space and the ellipses its pixels lie between.
struct Ring {
    Affine2 toUnit;
    Vec2 centre;
    float p, q, r;  // |unit offset|^2 = p x^2 + 2 r x y + q y^2 for a pixel offset (x, y)
    float outer, inner;
    // A circle seen without squashing (the figures' round parts, however they turn): its
    // pixels' distances come straight from its radius in pixels.
    bool circle;
    float radius;
    Extent extent;  // of the outer ellipse
};

Ring RingOf(const Affine2& unitToPixels, float halfWidth) {
    Ring ring;
    const Affine2& toUnit = ring.toUnit = unitToPixels.Inverse();
    ring.centre = {unitToPixels.tx, unitToPixels.ty};
    // Pixels move the unit point at least by the smaller singular value of the inverse
    // (per pixel), at most by the larger; reach covers the ring's soft edge.
    const float reach = halfWidth + 1.0f;
    const float p = ring.p = toUnit.a * toUnit.a + toUnit.b * toUnit.b;
    const float q = ring.q = toUnit.c * toUnit.c + toUnit.d * toUnit.d;
    const float r = ring.r = toUnit.a * toUnit.c + toUnit.b * toUnit.d;
    const float mean = 0.5f * (p + q), spread = std::sqrt(0.25f * (p - q) * (p - q) + r * r);
    ring.circle = spread <= kRound * mean;
    ring.radius = 1.0f / std::sqrt(p);
    const float gradMax = std::sqrt(mean + spread);
    ring.outer = 1.0f + reach * gradMax;
    ring.inner = 1.0f - reach * gradMax;
    // The outer ellipse's extent: the unit circle's image, scaled.
    const float ex =
        ring.outer * std::sqrt(unitToPixels.a * unitToPixels.a + unitToPixels.c * unitToPixels.c);
    const float ey =
        ring.outer * std::sqrt(unitToPixels.b * unitToPixels.b + unitToPixels.d * unitToPixels.d);
    ring.extent = {ring.centre.x - ex, ring.centre.y - ey, ring.centre.x + ex, ring.centre.y + ey};
    return ring;
}

}  // namespace

PixelBox Coverage::RingBox(const Affine2& unitToPixels, float halfWidth) {
    constexpr PixelBox kEverywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
    return PixelsOf(RingOf(unitToPixels, halfWidth).extent, kEverywhere);
}

// A pixel's distance to the curve, to first order: how far its point lies off the unit circle,
// over how fast that changes per pixel. Exact for circles; on an ellipse it strays only where
// the ring is wide beside a sharp bend. The outline is not needed, and a row only visits the
// pixels within reach of the curve.
PixelBox Coverage::StrokeEllipse(const Affine2& unitToPixels, float halfWidth,
                                 const PixelBox& clip) {
    const Ring ring = RingOf(unitToPixels, halfWidth);
    const Affine2& toUnit = ring.toUnit;
    const Vec2 centre = ring.centre;
    const float p = ring.p, q = ring.q, r = ring.r, outer = ring.outer, inner = ring.inner;
    const float rootP = std::sqrt(p);
    ClearLastShape();
    const PixelBox box = PixelsOf(ring.extent, clip);
    if (box.empty()) return box_;
    Prepare(box, false);
    // Pixel offsets (x, y) from the centre map to unit offsets; |unit|^2 is a quadratic form
    // p x^2 + 2 r x y + q y^2, whose level sets bound each row's span.
    auto rowRange = [&](float level, float dy, float& lo, float& hi) {
        const float disc = r * r * dy * dy - p * (q * dy * dy - level * level);
        if (disc < 0 || p <= 0) return false;
        const float root = std::sqrt(disc);
        lo = (-r * dy - root) / p;
        hi = (-r * dy + root) / p;
        return true;
    };
    for (int y = box.y0; y < box.y1; ++y) {
        const float dy = y + 0.5f - centre.y;
        PixelSpan& s = spans_[y - box.y0];
        float lo = 0, hi = 0;
        if (!rowRange(outer, dy, lo, hi)) continue;
        s.x0 =
            std::clamp(static_cast<int>(std::floor(centre.x + lo - 0.5f)), box.x0, box.x1) - box.x0;
        s.x1 =
            std::clamp(static_cast<int>(std::ceil(centre.x + hi + 0.5f)), box.x0, box.x1) - box.x0;
        float innerLo = 0, innerHi = 0;
        int holeX0 = s.x1, holeX1 = s.x1;
        if (inner > 0 && rowRange(inner, dy, innerLo, innerHi)) {
            holeX0 = std::clamp(static_cast<int>(std::ceil(centre.x + innerLo + 0.5f)) - box.x0,
                                s.x0, s.x1);
            holeX1 = std::clamp(static_cast<int>(std::floor(centre.x + innerHi - 0.5f)) - box.x0,
                                holeX0, s.x1);
        }
        // The ring's pixels are worked out on either side of the hole, in plain loops that
        // take several pixels at a time.
        float* line = cells_.data() + static_cast<std::size_t>(y - box.y0) * stride_;
        auto fillRow = [&](auto coverageAt) {
            for (int x = s.x0; x < holeX0; ++x) line[x] = coverageAt(x);
            std::fill(line + holeX0, line + holeX1, 0.0f);
            for (int x = holeX1; x < s.x1; ++x) line[x] = coverageAt(x);
        };
        auto ringAt = [&](int x) {
            const float dx = box.x0 + x + 0.5f - centre.x;
            const Vec2 u{toUnit.a * dx + toUnit.c * dy, toUnit.b * dx + toUnit.d * dy};
            const float len = std::sqrt(u.x * u.x + u.y * u.y);
            // The gradient of |u| with respect to the pixel: the inverse's transpose on u/|u|.
            // At the centre itself (only ever a tiny ellipse) any direction will do.
            const bool atCentre = len <= 1e-6f;
            const float alongX = (toUnit.a * u.x + toUnit.b * u.y) / len;
            const float alongY = (toUnit.c * u.x + toUnit.d * u.y) / len;
            const float gx = atCentre ? rootP : alongX;
            const float gy = atCentre ? 0.0f : alongY;
            const float gradient = std::sqrt(gx * gx + gy * gy);
            const float distance = std::fabs(len - 1.0f) / std::max(gradient, 1e-6f);
            return Clamp(halfWidth + 0.5f - distance, 0, 1);
        };
        auto circleAt = [&](int x) {
            const float dx = box.x0 + x + 0.5f - centre.x;
            const float distance = std::fabs(std::sqrt(dx * dx + dy * dy) - ring.radius);
            return Clamp(halfWidth + 0.5f - distance, 0, 1);
        };
        if (ring.circle) {
            fillRow(circleAt);
        } else {
            fillRow(ringAt);
        }
    }
    return box_;
}

}  // namespace engine
