#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A block of pixels, each 0xAARRGGBB with the colour premultiplied by alpha: what the painter
// draws into and what sprites and text are rasterised into.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    std::uint32_t& at(int x, int y) { return row(y)[x]; }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    void Resize(int width, int height, std::uint32_t fill = 0);
    void Fill(std::uint32_t pixel);
    // Straight (not premultiplied) colour of one pixel.
    Color ColorAt(int x, int y) const;
    // Writes straight-alpha RGBA; false (with an error in the log) when it cannot.
    bool SavePng(const std::filesystem::path& file) const;

    static std::uint32_t Pack(Color straight);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace engine
