#include "engine/render/Painter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Enough segments that no chord strays more than a fraction of a pixel from the curve.
int ArcSegments(float radiusPixels, float sweep) {
    if (radiusPixels <= 0.5f) return std::max(2, static_cast<int>(std::ceil(sweep / (kPi / 2))));
    float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.15f / radiusPixels));
    return std::clamp(static_cast<int>(std::ceil(sweep / step)), 2, 256);
}

// The cosine and sine of each step of an arc. A frame draws the same few arcs over and over
// (every rounded corner, every round part of a figure), so each is worked out once and kept;
// the numbers are the ones working them out each time would give.
class ArcSteps {
public:
    const std::vector<Vec2>& Of(float from, float sweep, int segments) {
        const Key key{std::bit_cast<std::uint32_t>(from), std::bit_cast<std::uint32_t>(sweep),
                      segments};
        if (const auto found = kept_.find(key); found != kept_.end()) return found->second;
        if (kept_.size() >= kMostKept) kept_.clear();
        std::vector<Vec2>& steps = kept_[key];
        for (int i = 0; i <= segments; ++i) {
            float t = from + sweep * static_cast<float>(i) / static_cast<float>(segments);
            steps.push_back({std::cos(t), std::sin(t)});
        }
        return steps;
    }

private:
    // Far more than the arcs of any screen: rounded boxes and figures at a few scales.
    static constexpr std::size_t kMostKept = 256;
    struct Key {
        std::uint32_t from, sweep;
        int segments;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return (static_cast<std::size_t>(k.from) * 0x9e3779b97f4a7c15ull) ^
                   (static_cast<std::size_t>(k.sweep) << 16) ^ static_cast<std::size_t>(k.segments);
        }
    };
    std::unordered_map<Key, std::vector<Vec2>, KeyHash> kept_;
};

void AddArc(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float from, float sweep,
            int segments) {
    // Painters draw on more than one thread (a first frame is drawn while the window opens).
    thread_local ArcSteps arcs;
    for (Vec2 step : arcs.Of(from, sweep, segments)) {
        out.push_back({c.x + rx * step.x, c.y + ry * step.y});
    }
}

void EllipsePoints(std::vector<Vec2>& pts, Vec2 c, float rx, float ry, float pixelsPerUnit) {
    pts.clear();
    int n =
        std::max(8, ArcSegments(std::max(std::fabs(rx), std::fabs(ry)) * pixelsPerUnit, 2 * kPi));
    AddArc(pts, c, rx, ry, 0, 2 * kPi * (1.0f - 1.0f / static_cast<float>(n)), n - 1);
}

void RoundedRectPoints(std::vector<Vec2>& pts, const Rect& r, float radius, float pixelsPerUnit) {
    pts.clear();
    radius = std::clamp(radius, 0.0f, std::min(std::fabs(r.w), std::fabs(r.h)) * 0.5f);
    if (radius <= 0) {
        pts.insert(pts.end(), {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}});
        return;
    }
    int n = ArcSegments(radius * pixelsPerUnit, kPi / 2);
    AddArc(pts, {r.xMax() - radius, r.y + radius}, radius, radius, -kPi / 2, kPi / 2, n);
    AddArc(pts, {r.xMax() - radius, r.yMax() - radius}, radius, radius, 0, kPi / 2, n);
    AddArc(pts, {r.x + radius, r.yMax() - radius}, radius, radius, kPi / 2, kPi / 2, n);
    AddArc(pts, {r.x + radius, r.y + radius}, radius, radius, kPi, kPi / 2, n);
}

}  // namespace

void Painter::FillRect(const Rect& box, Color color) {
    FillRoundedRect(box, 0, color);
}

void Painter::FillRoundedRect(const Rect& box, float radius, Color color) {
    RoundedRectPoints(curve_, box, radius, PixelsPerUnit());
    FillPolygon(curve_, color);
}

void Painter::StrokeRect(const Rect& box, float radius, float width, Color color) {
    RoundedRectPoints(curve_, box, radius, PixelsPerUnit());
    StrokePolyline(curve_, width, color, true);
}

void Painter::FillCircle(Vec2 center, float radius, Color color) {
    FillEllipse(center, radius, radius, color);
}

void Painter::StrokeCircle(Vec2 center, float radius, float width, Color color) {
    StrokeEllipse(center, radius, radius, width, color);
}

void Painter::FillEllipse(Vec2 center, float rx, float ry, Color color) {
    EllipsePoints(curve_, center, rx, ry, PixelsPerUnit());
    FillPolygon(curve_, color);
}

void Painter::StrokeEllipse(Vec2 center, float rx, float ry, float width, Color color) {
    EllipsePoints(curve_, center, rx, ry, PixelsPerUnit());
    StrokePolyline(curve_, width, color, true);
}

}  // namespace engine
