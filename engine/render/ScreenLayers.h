#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/LookKey.h"
#include "engine/render/SpanImage.h"

namespace engine {

class CanvasPainter;
class Image;
class Renderable;
class ShapeMemory;

// The finished pictures of screen-space renderables (the interface) whose look held while the
// world moves under them. Each frame every one is described; one that looks as it did last
// frame is drawn once over transparent and from then on laid over the frame from that
// picture, a blend per pixel it shows; one that changed is drawn live and kept again once it
// holds. Only the pixels that show are kept, within a budget for them all.
class ScreenLayers {
public:
    // Everything the layers keep together, at most.
    static constexpr std::size_t kBudgetBytes = 4u << 20;
    // Frames in a row a look must hold before its picture is made: one that changes every
    // other frame (a pulse at half the frame rate) would have it made and thrown away again.
    static constexpr int kFramesHeldBeforeLayer = 3;
    // A picture laid fewer frames than this before the look changed did not pay for its
    // making, and the next one waits twice as long (a little figure animated at a few frames a
    // second draws live); one that lasts brings the wait back down.
    static constexpr int kFramesLaidToPay = 30;
    static constexpr int kLongestWait = 96;

    // Before the first Draw of a frame into `target`: a new target size drops every layer
    // (their pixels are in the old one's places).
    void BeginFrame(const Image& target, float scale, const Affine2* worldToScreen,
                    ShapeMemory* shapes);
    // Draws `renderable` (which is in screen space and drawn whole) through `painter`, from its
    // layer where its look held.
    void Draw(Renderable& renderable, CanvasPainter& painter);
    // Forgets the layers of renderables not drawn this frame.
    void EndFrame();

    std::size_t bytes() const { return bytes_; }
    // Renderables laid from a picture in the last frame.
    std::size_t laid() const { return laid_; }

private:
    struct Layer {
        LookKey last;  // the look last frame
        LookKey now;
        SpanImage picture;
        int framesHeld = 0;
        int framesLaid = 0;
        int wait = kFramesHeldBeforeLayer;
        bool made = false;
        bool refused = false;     // over the budget
        std::uint64_t frame = 0;  // the last one it was drawn in
    };

    void Forget(Layer& layer);
    bool Make(Layer& layer, Renderable& renderable);

    std::unordered_map<std::uint64_t, Layer> layers_;  // by creation order
    int width_ = 0, height_ = 0;
    float scale_ = 1;
    Affine2 worldToScreen_;
    bool hasWorld_ = false;
    ShapeMemory* shapes_ = nullptr;
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
    std::size_t laid_ = 0;
};

}  // namespace engine
