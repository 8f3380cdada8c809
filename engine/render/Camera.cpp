/*
 * Maps world points to reference-screen pixels through one matrix and back through its inverse, so
 * both directions follow the same view.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"

namespace engine {

Affine2 Camera::WorldToScreen() const {
    Vec2 p = transform().position();
    float k = kReferenceHeight / ViewHeight();
    // The camera's position lands on the screen's centre; -k turns world y, growing upwards, into
    // y down.
    return {k, 0, 0, -k, kReferenceWidth * 0.5f - p.x * k, kReferenceHeight * 0.5f + p.y * k};
}

Rect Camera::ViewRect() const {
    Vec2 p = transform().position();
    // With size 5 at height 2, y runs from -3 to 7.
    return {p.x - ViewWidth() * 0.5f, p.y - orthographicSize, ViewWidth(), ViewHeight()};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreen().Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return WorldToScreen().Inverse().Apply(screen);
}

Camera* Camera::main() {
    if (!Engine::Exists()) return nullptr;
    auto cameras = Engine::Get().FindObjectsOfType<Camera>();
    for (Camera* c : cameras) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace engine
