/*
 * Fills the whole picture with black once, then lets frames draw only into its letterboxed part.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/Painter.h"
#include "engine/render/Viewport.h"

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height) : image_(width, height) {
    constexpr std::uint32_t kBars = 0xFF000000;
    image_.Fill(kBars);
    const Viewport viewport = Viewport::Letterbox(width, height);
    // Rows stay `width` pixels apart, so the canvas steps over the side bars.
    canvas_ =
        Image::Borrow(image_.row(viewport.y) + viewport.x, viewport.width, viewport.height, width);
}

OffscreenBackend::OffscreenBackend() : OffscreenBackend(kReferenceWidth, kReferenceHeight) {}

}  // namespace engine
