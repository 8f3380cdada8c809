#include "engine/render/ScreenLayers.h"

#include <algorithm>
#include <utility>

#include "engine/core/Serial.h"
#include "engine/render/CallRangePainter.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/FrontPieces.h"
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
    livePasses_ = 0;
}

void ScreenLayers::Arrange(Renderable& renderable, std::size_t index, FrontPieces& pieces) {
    Layer& layer = layers_[renderable.creationOrder()];
    layer.frame = frame_;
    layer.now.Clear();
    layer.boxes.clear();
    LookPainter look(layer.now, scale_, LookPainter::Calls::EachOnItsOwn);
    look.RecordBoxesInto(&layer.boxes);
    if (hasWorld_) look.SetWorldToScreen(worldToScreen_);
    look.SetSpace(renderable.space);
    const bool described = renderable.DescribeStillLook(look);
    layer.boxesKnown = described && look.boxesKnown();
    CountHeldCalls(layer, described);
    std::swap(layer.last, layer.now);
    DropChangedPictures(layer);
    MakePictures(layer, renderable);
    AddPieces(layer, index, pieces);
}

void ScreenLayers::EndFrame() {
    std::erase_if(layers_, [this](const auto& entry) {
        const Layer& layer = entry.second;
        if (layer.frame == frame_) return false;
        for (const Picture& picture : layer.pictures) bytes_ -= picture.pixels.bytes();
        return true;
    });
    canvas_.reset();
    ++frame_;
}

// A call holds while its part of the key says what it said last frame; one that cannot be
// described holds nothing.
void ScreenLayers::CountHeldCalls(Layer& layer, bool described) {
    const std::size_t calls = described ? layer.now.parts() : 0;
    layer.framesHeld.resize(calls, 0);
    layer.wait.resize(calls, kFramesHeldBeforeLayer);
    for (std::size_t call = 0; call < calls; ++call) {
        const bool same = layer.now.PartEquals(layer.last, call);
        layer.framesHeld[call] = same ? layer.framesHeld[call] + 1 : 0;
    }
}

void ScreenLayers::DropChangedPictures(Layer& layer) {
    const std::size_t calls = layer.framesHeld.size();
    std::erase_if(layer.pictures, [&](const Picture& picture) {
        if (picture.end <= calls &&
            std::all_of(layer.framesHeld.begin() + picture.first,
                        layer.framesHeld.begin() + picture.end, [](int held) { return held > 0; }))
            return false;
        const bool paid = picture.framesLaid >= kFramesLaidToPay;
        for (std::size_t call = picture.first; call < std::min(picture.end, calls); ++call) {
            if (layer.framesHeld[call] > 0) continue;
            int& wait = layer.wait[call];
            wait = paid ? kFramesHeldBeforeLayer : std::min(wait * 2, kLongestWait);
        }
        bytes_ -= picture.pixels.bytes();
        return true;
    });
}

// Every run of calls that has held long enough and is in no picture yet becomes one.
void ScreenLayers::MakePictures(Layer& layer, Renderable& renderable) {
    const std::size_t calls = layer.framesHeld.size();
    auto ready = [&](std::size_t call) { return layer.framesHeld[call] >= layer.wait[call]; };
    std::vector<Picture> made;
    std::size_t call = 0;
    for (std::size_t kept = 0; call < calls;) {
        if (kept < layer.pictures.size() && call == layer.pictures[kept].first) {
            call = layer.pictures[kept++].end;
            continue;
        }
        const std::size_t until = kept < layer.pictures.size() ? layer.pictures[kept].first : calls;
        if (!ready(call)) {
            ++call;
            continue;
        }
        Picture picture;
        picture.first = call;
        while (call < until && ready(call)) ++call;
        picture.end = call;
        if (Make(picture, renderable)) {
            made.push_back(std::move(picture));
        } else {
            // Over the budget: not tried again for a while.
            for (std::size_t c = picture.first; c < picture.end; ++c) {
                layer.framesHeld[c] = 0;
                layer.wait[c] = kLongestWait;
            }
        }
    }
    if (made.empty()) return;
    for (Picture& picture : made) layer.pictures.push_back(std::move(picture));
    std::sort(layer.pictures.begin(), layer.pictures.end(),
              [](const Picture& a, const Picture& b) { return a.first < b.first; });
}

// The pictures in call order, and the calls between them drawn live.
void ScreenLayers::AddPieces(Layer& layer, std::size_t index, FrontPieces& pieces) {
    const std::span<const PixelBox> boxes(layer.boxes);
    auto live = [&](std::size_t first, std::size_t end) {
        const std::size_t from = std::min(first, boxes.size());
        pieces.AddLive(index, first, end, boxes.subspan(from, std::min(end, boxes.size()) - from),
                       layer.boxesKnown);
        ++livePasses_;
    };
    std::size_t passes = 0, call = 0;
    for (const Picture& picture : layer.pictures) {
        passes += picture.first > call;
        call = picture.end;
    }
    passes += call < layer.framesHeld.size() || layer.pictures.empty();
    if (layer.pictures.empty() || passes > kMostLivePasses) {
        live(0, CallRangePainter::kEveryCall);
        return;
    }
    call = 0;
    for (Picture& picture : layer.pictures) {
        if (picture.first > call) live(call, picture.first);
        pieces.AddPicture(index, picture.pixels, picture.serial);
        ++picture.framesLaid;
        ++laid_;
        call = picture.end;
    }
    if (call < layer.framesHeld.size()) live(call, CallRangePainter::kEveryCall);
}

// Drawn into a frame of its own over transparent, which is cleared again where it was drawn so
// the next picture of the frame can use it.
bool ScreenLayers::Make(Picture& picture, Renderable& renderable) {
    if (!canvas_) canvas_ = std::make_unique<ScratchPixels>(width_, height_);
    Image& canvas = canvas_->image();
    std::vector<PixelBox> boxes;
    CanvasPainter painter(canvas, scale_);
    painter.RecordChangesInto(&boxes);
    painter.KeepScreenShapesIn(shapes_);
    if (hasWorld_) painter.SetWorldToScreen(worldToScreen_);
    painter.SetSpace(renderable.space);
    CallRangePainter range(painter, picture.first, picture.end);
    renderable.Draw(range);
    SpanImage pixels = SpanImage::Pack(canvas, boxes);
    for (const PixelBox& box : boxes) {
        const PixelBox inside = box.Intersect({0, 0, width_, height_});
        for (int y = inside.y0; y < inside.y1; ++y) {
            std::fill(canvas.row(y) + inside.x0, canvas.row(y) + inside.x1, 0u);
        }
    }
    if (bytes_ + pixels.bytes() > kBudgetBytes) return false;
    picture.pixels = std::move(pixels);
    picture.serial = NextSerial();
    bytes_ += picture.pixels.bytes();
    return true;
}

}  // namespace engine
