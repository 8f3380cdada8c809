#include "engine/render/StrokeOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Points closer than this are one point; a round join is drawn in steps that keep the arc
// within this far of the true circle.
constexpr float kSamePoint = 1e-3f;
constexpr float kArcTolerance = 0.1f;

Vec2 LeftNormal(Vec2 from, Vec2 to, float length) {
    Vec2 d = to - from;
    float n = std::sqrt(Vec2::Dot(d, d));
    return Vec2{-d.y, d.x} * (length / n);
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

void StrokeOutline::Build(std::span<const Vec2> points, bool closed, float halfWidth) {
    halfWidth_ = halfWidth;
    arcStep_ = 2.0f * std::acos(std::max(0.0f, 1.0f - kArcTolerance / std::max(halfWidth, 0.5f)));
    // A miter lies halfWidth / cos(turn / 2) from its corner: within the tolerance of the round
    // join while cos(turn) = 2 cos(turn / 2)^2 - 1 stays above this.
    const float nearest = halfWidth / (halfWidth + kArcTolerance);
    miterCos_ = 2.0f * nearest * nearest - 1.0f;
    path_.clear();
    for (Vec2 p : points) {
        if (path_.empty() ||
            Vec2::Dot(p - path_.back(), p - path_.back()) > kSamePoint * kSamePoint)
            path_.push_back(p);
    }
    while (closed && path_.size() > 1 &&
           Vec2::Dot(path_.front() - path_.back(), path_.front() - path_.back()) <=
               kSamePoint * kSamePoint) {
        path_.pop_back();
    }
    outline_.clear();
    ends_.clear();
    if (path_.empty()) return;
    if (path_.size() == 1) {  // a dot
        Arc(path_[0], {halfWidth, 0}, -2.0f * std::numbers::pi_v<float>);
        ends_.push_back(outline_.size());
        return;
    }
    reversed_.assign(path_.rbegin(), path_.rend());
    if (closed && path_.size() > 2) {
        Side(path_, true);
        ends_.push_back(outline_.size());
        Side(reversed_, true);
        ends_.push_back(outline_.size());
        return;
    }
    // Out along one side, round the end, back along the other, round the start.
    const float halfTurn = -std::numbers::pi_v<float>;
    Side(path_, false);
    Arc(path_.back(), LeftNormal(path_[path_.size() - 2], path_.back(), halfWidth), halfTurn);
    Side(reversed_, false);
    Arc(path_.front(), LeftNormal(path_[1], path_[0], halfWidth), halfTurn);
    ends_.push_back(outline_.size());
}

// The left side of the points in their order, with the join at every corner it passes.
void StrokeOutline::Side(std::span<const Vec2> points, bool closed) {
    const std::size_t n = points.size();
    if (!closed) outline_.push_back(points[0] + LeftNormal(points[0], points[1], halfWidth_));
    for (std::size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
        Join(points[i], points[(i + n - 1) % n], points[(i + 1) % n]);
    }
    if (!closed) {
        outline_.push_back(points[n - 1] + LeftNormal(points[n - 2], points[n - 1], halfWidth_));
    }
}

// Where the sides turn only a little they meet at a point (the miter): outside the corner it
// strays from the round join by less than the arc's own tolerance, inside it is exactly where
// the two sides cross. One point instead of an arc or a detour through the corner keeps the
// outline of a finely bent line (a rounded box) to two points a corner.
void StrokeOutline::Join(Vec2 corner, Vec2 before, Vec2 after) {
    const Vec2 a = corner - before, b = after - corner;
    const float lengthA = std::sqrt(Vec2::Dot(a, a)), lengthB = std::sqrt(Vec2::Dot(b, b));
    const Vec2 in = Vec2{-a.y, a.x} * (halfWidth_ / lengthA);
    const Vec2 out = Vec2{-b.y, b.x} * (halfWidth_ / lengthB);
    const float cosTurn = Vec2::Dot(in, out) / (halfWidth_ * halfWidth_);
    // The sides cross on the bisector, halfWidth / cos(turn / 2) from the corner.
    auto miter = [&] { return corner + (in + out) * (1.0f / (1.0f + cosTurn)); };
    if (Cross(a, b) > 0) {
        // Turning towards this side: it is the inside of the corner. The sides cross
        // halfWidth * tan(turn / 2) back along each segment; past half a segment they would
        // cross the next corner's too, so the outline goes through the corner point instead.
        const float sinTurn = Cross(a, b) / (lengthA * lengthB);
        const float back = halfWidth_ * sinTurn / (1.0f + cosTurn);
        if (back <= 0.5f * std::min(lengthA, lengthB)) {
            outline_.push_back(miter());
        } else {
            outline_.push_back(corner + in);
            outline_.push_back(corner);
            outline_.push_back(corner + out);
        }
    } else if (cosTurn >= miterCos_) {
        outline_.push_back(miter());
    } else {
        Arc(corner, in, -std::acos(Clamp(cosTurn, -1, 1)));
    }
}

// From centre + from, turning by `turn` radians (negative: the way the outline runs), one
// fixed rotation after another; over the few dozen steps of an arc the rounding stays far below
// a thousandth of a pixel.
void StrokeOutline::Arc(Vec2 centre, Vec2 from, float turn) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / arcStep_)));
    const float step = turn / static_cast<float>(steps);
    const float c = std::cos(step), s = std::sin(step);
    Vec2 v = from;
    for (int i = 0; i <= steps; ++i) {
        outline_.push_back(centre + v);
        v = {v.x * c - v.y * s, v.x * s + v.y * c};
    }
}

}  // namespace engine
