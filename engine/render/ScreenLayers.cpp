#include "engine/render/ScreenLayers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/CanvasPainter.h"
#include "engine/render/LookPainter.h"
#include "engine/render/Renderable.h"

namespace engine {

void ScreenLayers::BeginFrame(const Image& target, float scale, const Affine2* worldToScreen,
                              ShapeMemory* shapes) {
    if (target.width() != width_ || target.height() != height_ || scale != scale_) {
        layers_.clear();
        bytes_ = 0;
        width_ = target.width();
        height_ = target.height();
        scale_ = scale;
    }
    hasWorld_ = worldToScreen != nullptr;
    if (worldToScreen) worldToScreen_ = *worldToScreen;
    shapes_ = shapes;
    laid_ = 0;
}

void ScreenLayers::Draw(Renderable& renderable, CanvasPainter& painter) {
    Layer& layer = layers_[renderable.creationOrder()];
    layer.frame = frame_;
    layer.now.Clear();
    LookPainter look(layer.now, scale_);
    if (hasWorld_) look.SetWorldToScreen(worldToScreen_);
    look.SetSpace(renderable.space);
    const bool described = renderable.DescribeStillLook(look);
    const bool held = described && layer.now == layer.last;
    std::swap(layer.last, layer.now);
    layer.framesHeld = held ? layer.framesHeld + 1 : 0;
    if (!held) Forget(layer);
    // A picture over the budget is not tried again until the look changes.
    if (layer.framesHeld >= layer.wait && !layer.made && !layer.refused) {
        layer.refused = !Make(layer, renderable);
    }
    if (layer.made) {
        painter.DrawLayer(layer.picture);
        ++layer.framesLaid;
        ++laid_;
        return;
    }
    renderable.Draw(painter);
}

void ScreenLayers::EndFrame() {
    std::erase_if(layers_, [this](const auto& entry) {
        const Layer& layer = entry.second;
        if (layer.frame == frame_) return false;
        bytes_ -= layer.picture.bytes();
        return true;
    });
    ++frame_;
}

void ScreenLayers::Forget(Layer& layer) {
    layer.refused = false;
    if (!layer.made) return;
    layer.wait = layer.framesLaid < kFramesLaidToPay ? std::min(layer.wait * 2, kLongestWait)
                                                     : kFramesHeldBeforeLayer;
    layer.framesLaid = 0;
    bytes_ -= layer.picture.bytes();
    layer.picture = {};
    layer.made = false;
}

// The picture is drawn into a frame of its own that lives only while it is made, so the layers
// cost no more than the pixels they keep.
bool ScreenLayers::Make(Layer& layer, Renderable& renderable) {
    Image canvas(width_, height_);
    std::vector<PixelBox> boxes;
    CanvasPainter painter(canvas, scale_);
    painter.RecordChangesInto(&boxes);
    painter.KeepScreenShapesIn(shapes_);
    if (hasWorld_) painter.SetWorldToScreen(worldToScreen_);
    painter.SetSpace(renderable.space);
    renderable.Draw(painter);
    SpanImage picture = SpanImage::Pack(canvas, std::move(boxes));
    if (bytes_ + picture.bytes() > kBudgetBytes) return false;
    layer.picture = std::move(picture);
    layer.made = true;
    bytes_ += layer.picture.bytes();
    return true;
}

}  // namespace engine
