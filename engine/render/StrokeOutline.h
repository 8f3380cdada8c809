#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The outline of a stroke with round caps and joins, as closed contours that all run the same
// way, for the exact-area filler: an open line is one contour around it, a closed one is its
// two sides. Where a side turns inwards its two segments meet where they cross; only where
// they would cross past the next corner too does the outline pass through the corner point
// itself (the little loop there is counted twice, which the filler's clamp mostly hides).
class StrokeOutline {
public:
    void Build(std::span<const Vec2> points, bool closed, float halfWidth);

    std::span<const Vec2> points() const { return outline_; }
    std::span<const std::size_t> ends() const { return ends_; }

private:
    void Side(std::span<const Vec2> points, bool closed);
    void Join(Vec2 corner, Vec2 before, Vec2 after);
    void Arc(Vec2 centre, Vec2 from, float turn);

    float halfWidth_ = 0;
    float arcStep_ = 0;
    float miterCos_ = 1;      // turns with a cosine above this join at one point
    std::vector<Vec2> path_;  // the points without repeats
    std::vector<Vec2> reversed_;
    std::vector<Vec2> outline_;
    std::vector<std::size_t> ends_;
};

}  // namespace engine
