/*
 * Holds premultiplied ARGB pixels and converts them to and from straight colours and image files.
 * Pixel access goes through data_ and stride_, which point either into the image's own vector or
 * at borrowed memory; copying, moving and resizing must therefore keep data_ in step with pixels_.
 * Loading premultiplies each pixel, and saving divides the alpha out again through ColorAt.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

Image::Image(int width, int height, std::uint32_t fill) {
    Resize(width, height, fill);
}

// pixels_ stays empty here, so data_ differs from its pointer, which is how borrowed() tells the
// two kinds apart.
Image Image::Borrow(std::uint32_t* memory, int width, int height, int stride) {
    Image image;
    image.width_ = std::max(0, width);
    image.height_ = std::max(0, height);
    image.stride_ = stride;
    image.data_ = memory;
    return image;
}

Image::Image(const Image& other) {
    *this = other;
}

Image& Image::operator=(const Image& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    // The copy is packed: a borrowed source 100 wide with a stride of 128 becomes rows 100 apart,
    // hence the copy row by row.
    stride_ = width_;
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    data_ = pixels_.data();
    for (int y = 0; y < height_; ++y) std::copy_n(other.row(y), width_, row(y));
    return *this;
}

Image::Image(Image&& other) noexcept {
    *this = std::move(other);
}

Image& Image::operator=(Image&& other) noexcept {
    // Asked before the move, because borrowed() compares data_ with pixels_, and moving the vector
    // changes that comparison.
    const bool otherBorrowed = other.borrowed();
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    stride_ = std::exchange(other.stride_, 0);
    pixels_ = std::move(other.pixels_);
    data_ = otherBorrowed ? other.data_ : pixels_.data();
    // Leaves the source an empty image that owns its pixels, with no pointer into the buffer it
    // gave away.
    other.pixels_.clear();
    other.data_ = other.pixels_.data();
    return *this;
}

// A borrowed image lets go of its memory here and leaves it unchanged; negative sizes become 0.
void Image::Resize(int width, int height, std::uint32_t fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    stride_ = width_;
    pixels_.assign(static_cast<std::size_t>(width_) * height_, fill);
    data_ = pixels_.data();
}

void Image::Fill(std::uint32_t pixel) {
    // Goes by rows so that the gap between width and stride in borrowed memory is not written.
    for (int y = 0; y < height_; ++y) std::fill_n(row(y), width_, pixel);
}

void Image::CopyFrom(const Image& source) {
    const int width = std::min(width_, source.width_), height = std::min(height_, source.height_);
    for (int y = 0; y < height; ++y) std::copy_n(source.row(y), width, row(y));
}

std::uint32_t Image::Pack(Color c) {
    float a = Clamp(c.a, 0, 1);
    // Adding 0.5 rounds to nearest. Straight (1, 0.5, 0) at alpha 0.5 packs to 0x80804000.
    auto byte = [](float v) { return static_cast<std::uint32_t>(Clamp(v, 0, 1) * 255.0f + 0.5f); };
    return byte(a) << 24 | byte(c.r * a) << 16 | byte(c.g * a) << 8 | byte(c.b * a);
}

Color Image::ColorAt(int x, int y) const {
    std::uint32_t p = at(x, y);
    float a = (p >> 24) / 255.0f;
    // Clear pixels hold no colour to recover, and dividing by their alpha would be a division by
    // zero.
    if (a <= 0) return Color::Clear();
    // The clamp matters when a channel exceeds its alpha, which would otherwise give more than 1.
    auto ch = [&](int shift) { return Clamp(((p >> shift) & 255) / 255.0f / a, 0, 1); };
    return {ch(16), ch(8), ch(0), a};
}

bool Image::SavePng(const std::filesystem::path& file) const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("cannot make an image to save: ") + SDL_GetError());
        return false;
    }
    // PNG files hold straight alpha.
    for (int y = 0; y < height_; ++y) {
        // The pitch counts bytes, not pixels, so the row offset is added before the cast.
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < width_; ++x) {
            Color c = ColorAt(x, y);
            auto byte = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
            out[x] = byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
        }
    }
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Error("cannot write " + file.string() + ": " + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

namespace {
std::uint32_t Premultiplied(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    // Integer rounding to nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100, and alpha 255
    // leaves the channel unchanged.
    auto ch = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    return a << 24 | ch((argb >> 16) & 255) << 16 | ch((argb >> 8) & 255) << 8 | ch(argb & 255);
}
}  // namespace

std::optional<Image> Image::LoadPng(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Error("Broken image " + file.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    // Brings whatever format the file had to one 32-bit layout, so the loop below can read whole
    // pixels.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        Log::Error("Broken image " + file.string() + ": " + SDL_GetError());
        return std::nullopt;
    }
    Image image(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        auto* in = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) image.at(x, y) = Premultiplied(in[x]);
    }
    SDL_FreeSurface(argb);
    return image;
}

}  // namespace engine
