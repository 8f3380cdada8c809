#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider;
class PhysicsWorld;

// Overlap queries on the current engine's physics world. Results are in the colliders'
// creation order; objects being destroyed are left out; triggers count unless the world's
// queriesHitTriggers is off. Exact outlines, not bounding boxes.
class Physics2D {
public:
    static std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius,
                                                   LayerMask mask = LayerMask::All(),
                                                   int maxCount = -1);
    static std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees = 0.0f,
                                                LayerMask mask = LayerMask::All(),
                                                int maxCount = -1);
    // The first collider OverlapCircleAll would list, or nullptr.
    static Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::All());
    static Collider* OverlapBox(Vec2 center, Vec2 size, float angleDegrees = 0.0f,
                                LayerMask mask = LayerMask::All());

    // The current engine's world; nullptr (with an error in the log) when it has none.
    static PhysicsWorld* world();
};

}  // namespace engine
