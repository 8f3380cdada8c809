#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// A picture kept as runs of equal pixels along each row. A large drawn picture such as a
// backdrop (a sky graded row by row, hills and clouds of one colour each) is a few dozen runs a
// row, a small share of its pixels' memory, and drawing a run is one fill.
class RunImage {
public:
    struct Run {
        std::uint32_t pixel;
        std::uint32_t length;
    };

    // The picture as runs, or none when they would take more than `share` of its pixels'
    // memory.
    static std::optional<RunImage> Pack(const Image& image, double share);
    Image Unpack() const;

    int width() const { return width_; }
    int height() const { return height_; }
    std::span<const Run> row(int y) const {
        return {runs_.data() + rowStart_[y], runs_.data() + rowStart_[y + 1]};
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowStart_;  // one more than the rows
};

}  // namespace engine
