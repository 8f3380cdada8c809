#pragma once

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws one sprite at its object's transform.
class SpriteRenderer : public Renderable {
public:
    SpritePtr sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Draw(Painter& painter) override;
    bool DescribeStillLook(LookPainter& look) override { return DescribeByDrawing(look); }
};

}  // namespace engine
