#include "engine/render/RenderBackend.h"

#include "engine/render/Painter.h"

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height) : image_(width, height) {}

OffscreenBackend::OffscreenBackend() : OffscreenBackend(kReferenceWidth, kReferenceHeight) {}

}  // namespace engine
