#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// A block of pixels, each 0xAARRGGBB with the colour premultiplied by alpha: what the painter
// draws into and what sprites and text are rasterised into. Usually it owns its pixels; a
// borrowed image draws straight into memory someone else owns (the window's surface), rows
// `stride` pixels apart.
class Image {
public:
    Image() = default;
    Image(int width, int height, std::uint32_t fill = 0);
    // The borrowed memory must outlive the image; copies of it own their pixels.
    static Image Borrow(std::uint32_t* memory, int width, int height, int stride);
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels from the start of one row to the start of the next.
    int stride() const { return stride_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool borrowed() const { return data_ != pixels_.data(); }
    std::uint32_t* row(int y) { return data_ + static_cast<std::size_t>(y) * stride_; }
    const std::uint32_t* row(int y) const { return data_ + static_cast<std::size_t>(y) * stride_; }
    std::uint32_t& at(int x, int y) { return row(y)[x]; }
    std::uint32_t at(int x, int y) const { return row(y)[x]; }
    // An owned image's pixels, row after row with no gaps.
    std::vector<std::uint32_t>& pixels() { return pixels_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }

    // Makes the image own new pixels of that size.
    void Resize(int width, int height, std::uint32_t fill = 0);
    void Fill(std::uint32_t pixel);
    // Copies another image's pixels into this one's memory, borrowed or owned (the overlap only
    // when the sizes differ).
    void CopyFrom(const Image& source);
    // Straight (not premultiplied) colour of one pixel.
    Color ColorAt(int x, int y) const;
    // Writes straight-alpha RGBA; false (with an error in the log) when it cannot.
    bool SavePng(const std::filesystem::path& file) const;
    // Reads any image SDL_image knows; none (with an error in the log) when it cannot.
    static std::optional<Image> LoadPng(const std::filesystem::path& file);

    static std::uint32_t Pack(Color straight);

private:
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint32_t* data_ = nullptr;
};

}  // namespace engine
