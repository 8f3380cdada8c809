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
constexpr float kStraight = 1e-4f;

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

void StrokeOutline::Join(Vec2 corner, Vec2 before, Vec2 after) {
    const Vec2 in = LeftNormal(before, corner, halfWidth_);
    const Vec2 out = LeftNormal(corner, after, halfWidth_);
    const float cross = Cross(corner - before, after - corner);
    const float dot = Vec2::Dot(corner - before, after - corner);
    const float scale = std::sqrt(Vec2::Dot(corner - before, corner - before) *
                                  Vec2::Dot(after - corner, after - corner));
    if (std::fabs(cross) <= kStraight * scale && dot > 0) {
        outline_.push_back(corner + in);
        outline_.push_back(corner + out);
    } else if (cross > 0) {
        // Turning towards this side: it is the inside of the corner.
        outline_.push_back(corner + in);
        outline_.push_back(corner);
        outline_.push_back(corner + out);
    } else {
        Arc(corner, in, -std::acos(Clamp(Vec2::Dot(in, out) / (halfWidth_ * halfWidth_), -1, 1)));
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
