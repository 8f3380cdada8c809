#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Painter.h"

namespace engine {

// An orthographic camera looking at the world from its transform's position. The aspect ratio
// is the reference screen's (16:9).
class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // half the visible height, in world units
    Color backgroundColor = Color::FromBytes(25, 28, 38);

    float aspect() const { return static_cast<float>(kReferenceWidth) / kReferenceHeight; }
    float ViewHeight() const { return orthographicSize * 2.0f; }
    float ViewWidth() const { return ViewHeight() * aspect(); }
    Rect ViewRect() const;  // in the world

    // World point <-> reference-screen pixels (origin upper-left, y down).
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    // World -> reference-screen pixels.
    Affine2 WorldToScreen() const;

    // The first active camera tagged "MainCamera", else the first active camera; none if none.
    static Camera* main();
};

}  // namespace engine
