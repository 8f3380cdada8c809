#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/LookPainter.h"
#include "engine/render/Painter.h"

namespace engine {

// The named draw layers, back to front. A renderable in a later layer is drawn over every
// renderable of an earlier one, whatever its order in layer.
class SortingLayers {
public:
    // "Background", "Default", "Characters", "UI" unless the game sets its own list.
    static const std::vector<std::string>& Names();
    static void SetNames(std::vector<std::string> backToFront);
    // Unknown names sort after every known layer (warned about once per name).
    static int Index(std::string_view name);
};

// A component that draws. The RenderSystem draws every active renderable of the world through
// the main camera, sorted by sorting layer, then order in layer, then creation order; then the
// screen-space ones on top, sorted the same way.
class Renderable : public Component {
public:
    Renderable();

    std::string sortingLayer = "Default";
    int orderInLayer = 0;
    Space space = Space::World;

    // The painter is already in this renderable's space with an identity transform; draw with
    // transform().WorldMatrix() (world) or in reference pixels (screen).
    virtual void Draw(Painter& painter) = 0;

    // A renderable may describe everything its picture depends on and say yes: by drawing
    // itself into `look` (which writes down every call) or, where a few values say it more
    // briefly (a tile map's revision), by adding them to look.key() — with where it lands in
    // target pixels (look.ToPixels()), as the camera is not part of the view. While the view
    // and the looks of the renderables at the back of the frame stay the same, their finished
    // picture is reused instead of drawn again; while the whole frame's look holds, nothing is
    // drawn at all. The default draws afresh every frame.
    virtual bool DescribeStillLook(LookPainter& look) {
        (void)look;
        return false;
    }

    // Over a moving world a renderable's description is asked for every frame. One may also say
    // in a few values everything that description follows from (the state it draws from, not
    // its drawing calls) and say yes: while those values read as last frame, its last
    // description and where it draws are used again instead of describing it anew. Leaving out
    // anything a pixel depends on shows as a stale picture. The default cannot tell.
    virtual bool DescribeLookInputs(LookKey& key) {
        (void)key;
        return false;
    }

    // Yes while it paints every pixel of the view opaque (an advert over the game): whatever
    // comes before it in the drawing order cannot show, so it is neither drawn nor described.
    virtual bool CoversTheView() const { return false; }

    // Earlier-made renderables draw first among equals.
    std::uint64_t creationOrder() const { return creationOrder_; }

protected:
    // For a renderable whose Draw has no effect but its drawing and depends on nothing it
    // does not hand the painter.
    bool DescribeByDrawing(LookPainter& look) {
        Draw(look);
        return true;
    }

private:
    std::uint64_t creationOrder_;
};

}  // namespace engine
