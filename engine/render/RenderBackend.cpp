#include "engine/render/RenderBackend.h"

#include "engine/render/Painter.h"

namespace engine {

namespace {
constexpr std::uint32_t kBarPixel = 0xFF000000u;  // opaque black, as the window's bars
}  // namespace

OffscreenBackend::OffscreenBackend(int width, int height)
    : image_(width, height, kBarPixel), viewport_(Viewport::Letterbox(width, height)) {
    if (image_.empty()) return;
    std::uint32_t* origin = image_.row(viewport_.y) + viewport_.x;
    view_ = Image::Borrow(origin, viewport_.width, viewport_.height, image_.width());
}

OffscreenBackend::OffscreenBackend() : OffscreenBackend(kReferenceWidth, kReferenceHeight) {}

}  // namespace engine
