#pragma once

#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Transform;

// Ties a Box2D body to the transform it moves with. Whoever owns the body (a Rigidbody2D, or a
// collider standing alone) owns the link; the world keeps a list of them to sync both ways.
struct BodyLink {
    b2Body* body = nullptr;
    Transform* transform = nullptr;
    // The world pose physics last wrote or read; anything else means code moved the transform.
    Vec2 lastPosition{};
    float lastRotation = 0.0f;
};

}  // namespace engine
