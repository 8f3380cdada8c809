#include "engine/render/RenderBackend.h"

#include "engine/render/Painter.h"

namespace engine {

namespace {
constexpr std::uint32_t kBars = 0xFF000000;  // opaque black
}  // namespace

OffscreenBackend::OffscreenBackend(int width, int height) : output_(width, height, kBars) {
    const Viewport v = Viewport::Letterbox(width, height);
    if (v.width <= 0 || v.height <= 0) return;
    view_ = Image::Borrow(&output_.at(v.x, v.y), v.width, v.height, width);
}

OffscreenBackend::OffscreenBackend() : OffscreenBackend(kReferenceWidth, kReferenceHeight) {}

}  // namespace engine
