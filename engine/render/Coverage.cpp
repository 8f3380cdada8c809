#include "engine/render/Coverage.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

namespace {

PixelBox BoundsOf(std::span<const Vec2> points, float pad, const PixelBox& clip) {
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (Vec2 p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Far-away points must not overflow the integer box.
    auto lo = [](float v) { return static_cast<int>(std::floor(Clamp(v, -1e7f, 1e7f))); };
    auto hi = [](float v) { return static_cast<int>(std::ceil(Clamp(v, -1e7f, 1e7f))); };
    return PixelBox{lo(minX - pad), lo(minY - pad), hi(maxX + pad), hi(maxY + pad)}.Intersect(clip);
}

}  // namespace

void Coverage::Prepare(const PixelBox& box) {
    box_ = box;
    stride_ = box.x1 - box.x0 + 2;
    rows_ = box.y1 - box.y0;
    std::size_t needed = static_cast<std::size_t>(stride_) * rows_;
    if (cells_.size() < needed) cells_.resize(needed);
    std::fill(cells_.begin(), cells_.begin() + needed, 0.0f);
}

// Signed area accumulation along one edge, in box-relative coordinates with y inside
// [0, rows_] and x inside [0, width]. The running sum of a row later gives the coverage.
void Coverage::AddLine(Vec2 p0, Vec2 p1) {
    if (std::fabs(p0.y - p1.y) <= 1e-7f) return;
    float dir = 1.0f;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1.0f;
    }
    float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    if (p0.y < 0) x -= p0.y * dxdy;
    int yStart = std::max(0, static_cast<int>(p0.y));
    int yEnd = std::min(rows_, static_cast<int>(std::ceil(p1.y)));
    for (int y = yStart; y < yEnd; ++y) {
        float* line = cells_.data() + static_cast<std::size_t>(y) * stride_;
        float dy =
            std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
        float xNext = x + dxdy * dy;
        float d = dy * dir;
        float x0 = std::min(x, xNext), x1 = std::max(x, xNext);
        float x0Floor = std::floor(x0);
        int x0i = static_cast<int>(x0Floor);
        float x1Ceil = std::ceil(x1);
        int x1i = static_cast<int>(x1Ceil);
        if (x1i <= x0i + 1) {
            float xmf = 0.5f * (x + xNext) - x0Floor;
            line[x0i] += d - d * xmf;
            line[x0i + 1] += d * xmf;
        } else {
            float s = 1.0f / (x1 - x0);
            float x0f = x0 - x0Floor;
            float a0 = 0.5f * s * (1.0f - x0f) * (1.0f - x0f);
            float x1f = x1 - x1Ceil + 1.0f;
            float am = 0.5f * s * x1f * x1f;
            line[x0i] += d * a0;
            if (x1i == x0i + 2) {
                line[x0i + 1] += d * (1.0f - a0 - am);
            } else {
                float a1 = s * (1.5f - x0f);
                line[x0i + 1] += d * (a1 - a0);
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) line[xi] += d * s;
                float a2 = a1 + static_cast<float>(x1i - x0i - 3) * s;
                line[x1i - 1] += d * (1.0f - a2 - am);
            }
            line[x1i] += d * am;
        }
        x = xNext;
    }
}

// Parts of an edge left or right of the box still change the winding of the pixels beside
// them, so they are pressed flat onto the box side rather than dropped.
void Coverage::AddClippedLine(Vec2 p0, Vec2 p1, float width) {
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
    if (points.size() < 3) return box_ = {};
    PixelBox box = BoundsOf(points, 0, clip);
    if (box.empty()) return box_ = {};
    Prepare(box);
    Vec2 origin{static_cast<float>(box.x0), static_cast<float>(box.y0)};
    float width = static_cast<float>(box.x1 - box.x0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        AddClippedLine(points[i] - origin, points[(i + 1) % points.size()] - origin, width);
    }
    int w = box.x1 - box.x0;
    for (int y = 0; y < rows_; ++y) {
        float* line = cells_.data() + static_cast<std::size_t>(y) * stride_;
        float acc = 0;
        for (int x = 0; x < w; ++x) {
            acc += line[x];
            line[x] = std::min(std::fabs(acc), 1.0f);
        }
    }
    return box_;
}

PixelBox Coverage::StrokeSegments(std::span<const Vec2> points, bool closed, float halfWidth,
                                  const PixelBox& clip) {
    if (points.empty()) return box_ = {};
    PixelBox box = BoundsOf(points, halfWidth + 1.0f, clip);
    if (box.empty()) return box_ = {};
    Prepare(box);
    std::size_t segments = points.size() == 1 ? 1 : points.size() - (closed ? 0 : 1);
    for (std::size_t i = 0; i < segments; ++i) {
        Vec2 a = points[i];
        Vec2 b = points.size() == 1 ? a : points[(i + 1) % points.size()];
        Vec2 pts[2] = {a, b};
        PixelBox seg = BoundsOf(pts, halfWidth + 1.0f, box);
        Vec2 ab = b - a;
        float len2 = Vec2::Dot(ab, ab);
        for (int y = seg.y0; y < seg.y1; ++y) {
            float* line = cells_.data() + static_cast<std::size_t>(y - box.y0) * stride_ - box.x0;
            float py = y + 0.5f;
            for (int x = seg.x0; x < seg.x1; ++x) {
                Vec2 ap{x + 0.5f - a.x, py - a.y};
                float t = len2 > 0 ? Clamp(Vec2::Dot(ap, ab) / len2, 0, 1) : 0;
                Vec2 d = ap - ab * t;
                float cov = Clamp(halfWidth + 0.5f - std::sqrt(Vec2::Dot(d, d)), 0, 1);
                if (cov > line[x]) line[x] = cov;
            }
        }
    }
    return box_;
}

}  // namespace engine
