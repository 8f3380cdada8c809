#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/FrontPieces.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenLayers.h"
#include "engine/render/ShapeMemory.h"
#include "engine/render/StillBack.h"

namespace engine {

class Camera;
class CanvasPainter;
class Engine;
class Renderable;

// Draws the frame: the world through the main camera (its background colour first), every
// active world renderable in sorting order, then the screen-space renderables on top. The
// renderables at the back that have not changed are copied from a picture kept of them, and a
// frame in which nothing changed is not drawn at all.
class RenderSystem : public System {
public:
    RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend);

    void OnDraw() override;

    // One frame into `target` (any size: the reference screen is scaled to fit it). When the
    // target still holds the last frame this system drew into it, only what that frame drew
    // over the still back is put back before drawing the rest, and when nothing changed at all
    // nothing is drawn and the answer is no.
    bool DrawScene(Image& target, bool targetKeepsLastFrame = false);

    // Frames go to `backend` from now on, and the frame drawn last goes to it first: as it was
    // drawn when the new target is the same size, else drawn again for the new one.
    void HandOver(std::unique_ptr<RenderBackend> backend);

    RenderBackend& backend() { return *backend_; }
    long framesDrawn() const { return framesDrawn_; }
    // Frames that looked exactly like the one before, so the target kept it.
    long framesKept() const { return framesKept_; }
    // Drawn frames of which only the boxes where something changed were drawn again.
    long framesDrawnInPart() const { return framesDrawnInPart_; }
    const ScreenLayers& screenLayers() const { return screenLayers_; }

private:
    // A place in the drawing order: before drawing call `call` of renderable `renderable`.
    struct DrawPoint {
        std::size_t renderable = 0;
        std::size_t call = 0;
    };

    std::vector<Renderable*> InDrawingOrder(const Camera* camera) const;
    // How many renderables from the front of `sorted` are described in the still back's key:
    // up to the first that cannot describe itself or, including it, the first whose look
    // changed since last frame.
    std::size_t DescribeStillBack(const Image& target, const Camera* camera,
                                  std::span<Renderable* const> sorted);
    // Where the first `parts` parts of the still back's key (after the view) end.
    DrawPoint After(std::size_t parts) const;
    // Draws `renderables` from the start of their drawing up to a place in it, from scratch.
    void PaintBack(Image& target, const Camera* camera, std::span<Renderable* const> renderables,
                   DrawPoint to);
    // What the frame draws after the still back, from `from` on; with where each piece may
    // draw when `withBoxes`.
    void ArrangeFront(const Image& target, const Camera* camera,
                      std::span<Renderable* const> renderables, DrawPoint from, bool withBoxes);
    // The front's pieces; given `regions` (no two overlapping), only inside them.
    void PaintFront(CanvasPainter& painter, std::span<Renderable* const> renderables,
                    std::optional<std::span<const PixelBox>> regions);

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    StillBack stillBack_;
    // The part (counted after the view) each described renderable's parts begin at, and one
    // past the last.
    std::vector<std::size_t> firstParts_;
    ShapeMemory screenShapes_;
    ScreenLayers screenLayers_;
    // The last frame's target and the boxes of it that frame drew over the back.
    const std::uint32_t* lastTarget_ = nullptr;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::vector<PixelBox> drawnOverBack_;
    // This frame's front and the last one's, over a back of `lastDrawnFromBack_` parts.
    FrontPieces front_, lastFront_;
    std::size_t lastDrawnFromBack_ = 0;
    LookKey boxesKey_;  // what describing a renderable for its boxes writes, thrown away
    std::vector<PixelBox> callBoxes_;
    long framesDrawn_ = 0;
    long framesKept_ = 0;
    long framesDrawnInPart_ = 0;
};

}  // namespace engine
