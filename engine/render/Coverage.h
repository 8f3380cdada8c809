#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // [x0, x1) x [y0, y1)
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelBox&) const = default;
    PixelBox Intersect(const PixelBox& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The least box holding both (an empty one adds nothing).
    PixelBox Union(const PixelBox& o) const {
        if (o.empty()) return *this;
        if (empty()) return o;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

// The pixels [x0, x1) of one row that may hold coverage; all others of the row hold none.
struct PixelSpan {
    int x0 = 0, x1 = 0;
    bool empty() const { return x1 <= x0; }
};

// Exact-area anti-aliasing: how much of each pixel of a box a shape covers, 0..1.
// Reused between shapes so that a frame allocates nothing once warm.
class Coverage {
public:
    // A polygon (non-zero winding, clamped) in pixel coordinates, limited to `clip`.
    // Returns the box that holds coverage (possibly empty).
    PixelBox FillPolygon(std::span<const Vec2> points, const PixelBox& clip);
    // Several closed contours, one after another in `points`, each ending before the next
    // index of `ends`, filled together: where contours of one direction overlap, the overlap
    // counts once.
    PixelBox FillContours(std::span<const Vec2> points, std::span<const std::size_t> ends,
                          const PixelBox& clip);
    // The ring of the given half-width around an ellipse: the unit circle carried to pixels
    // by `unitToPixels`. Worked out from the curve itself rather than from its outline.
    PixelBox StrokeEllipse(const Affine2& unitToPixels, float halfWidth, const PixelBox& clip);
    // The box StrokeEllipse works in before any clip: no pixel of the ring lies outside it.
    static PixelBox RingBox(const Affine2& unitToPixels, float halfWidth);

    // The cells of row y of the last box, pixel x at [x - box().x0]; only the row's span
    // holds anything. Filled shapes leave each cell as the change of coverage from the pixel
    // before (their running sum, clamped, is the coverage), which spares a pass over them
    // before the blend; rings hold the coverage itself. `RowCoverage` reads either.
    bool summedAlongRows() const { return summed_; }
    const float* row(int y) const {
        return cells_.data() + static_cast<std::size_t>(y - box_.y0) * stride_;
    }
    PixelSpan span(int y) const {
        const PixelSpan& s = spans_[y - box_.y0];
        return {s.x0 + box_.x0, s.x1 + box_.x0};
    }
    const PixelBox& box() const { return box_; }
    // Where the rows of the last box lie: the cells of its first row, the step to the next,
    // and each row's span (box-relative).
    struct Rows {
        const float* cells;
        std::size_t stride;
        const PixelSpan* spans;
    };
    Rows rows() const { return {cells_.data(), static_cast<std::size_t>(stride_), spans_.data()}; }
    // Cells the last box takes, and a copy of this coverage holding only them.
    std::size_t cellCount() const {
        return box_.empty() ? 0 : static_cast<std::size_t>(stride_) * rows_;
    }
    Coverage Trimmed() const;

private:
    void ClearLastShape();
    void Prepare(const PixelBox& box, bool summed);
    void AddLine(Vec2 p0, Vec2 p1);
    void AddClippedLine(Vec2 p0, Vec2 p1, float width);

    PixelBox box_;
    int stride_ = 0;
    int rows_ = 0;
    bool summed_ = false;
    std::vector<float> cells_;
    std::vector<PixelSpan> spans_;  // box-relative
};

// The coverage of one row's pixels, read from its span's start to its end, one after another.
template <bool kSummed>
class RowCoverage {
public:
    static constexpr bool summed = kSummed;
    explicit RowCoverage(const float* cells) : cells_(cells) {}
    float Next(int i) {
        if constexpr (kSummed) {
            sum_ += cells_[i];
            return std::min(std::fabs(sum_), 1.0f);
        } else {
            return cells_[i];
        }
    }
    // The last index from i, before end, with nothing in the cells after i up to it: over
    // them a filled shape's coverage holds at what i read and a ring's is none. Shapes are
    // mostly such runs between their edges, so they are passed four cells at a time.
    int LastOfEmptyRunAfter(int i, int end) const {
        auto bits = [this](int at) { return std::bit_cast<std::uint32_t>(cells_[at]); };
        constexpr std::uint32_t kMagnitude = 0x7fffffffu;               // -0 is nothing too
        if (i + 1 >= end || (bits(i + 1) & kMagnitude) != 0) return i;  // no run: the usual
        ++i;
        while (i + 4 < end &&
               ((bits(i + 1) | bits(i + 2) | bits(i + 3) | bits(i + 4)) & kMagnitude) == 0) {
            i += 4;
        }
        while (i + 1 < end && (bits(i + 1) & kMagnitude) == 0) ++i;
        return i;
    }

private:
    const float* cells_;
    float sum_ = 0;
};

// visit(y, span, RowCoverage) for every row of `coverage`'s box; the reader takes pixel x as
// x - box.x0. Where the rows lie is read once: a visit that stores pixels could otherwise stand
// for any of it, and have it read again for every row.
template <typename Visit>
void EachCoverageRow(const Coverage& coverage, Visit visit) {
    const PixelBox box = coverage.box();
    const Coverage::Rows rows = coverage.rows();
    auto walk = [&](auto summed) {
        const float* line = rows.cells;
        for (int y = box.y0; y < box.y1; ++y, line += rows.stride) {
            const PixelSpan s = rows.spans[y - box.y0];
            visit(y, PixelSpan{s.x0 + box.x0, s.x1 + box.x0},
                  RowCoverage<decltype(summed)::value>(line));
        }
    };
    if (coverage.summedAlongRows()) {
        walk(std::true_type{});
    } else {
        walk(std::false_type{});
    }
}

}  // namespace engine
