#pragma once

#include <string>

#include "engine/render/Renderable.h"

namespace engine {

// A line of text in the world (names over fighters, floating numbers), anchored at its
// object's position. style.size is in world units.
class TextRenderer : public Renderable {
public:
    TextRenderer();

    std::string text;
    TextStyle style;
    Vec2 offset{};  // from the object's position, in world units

    void Draw(Painter& painter) override;
    bool DescribeStillLook(LookPainter& look) override { return DescribeByDrawing(look); }
};

}  // namespace engine
