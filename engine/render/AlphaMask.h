#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// How much of each pixel one colour covers, 0 to 255: a text line's glyphs. It draws as the
// white picture premultiplied by that coverage (every channel of 0xAARRGGBB the coverage),
// tinted, in a quarter of that picture's memory.
class AlphaMask {
public:
    AlphaMask() = default;
    AlphaMask(int width, int height)
        : width_(width),
          height_(height),
          coverage_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t* row(int y) { return coverage_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint8_t* row(int y) const {
        return coverage_.data() + static_cast<std::size_t>(y) * width_;
    }
    // Row after row with no gaps.
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }

    // The premultiplied white pixel a coverage draws as.
    static std::uint32_t White(std::uint8_t coverage) { return coverage * 0x01010101u; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> coverage_;
};

}  // namespace engine
