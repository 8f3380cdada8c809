/*
 * Forwards static overlap queries to the current engine's PhysicsWorld, which is looked up again
 * on each call, so no pointer outlives an engine. Without a world a query logs an error and finds
 * nothing.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld* Physics2D::world() {
    // Exists is asked first, so Get is called only when there is an engine.
    PhysicsWorld* w = Engine::Exists() ? Engine::Get().GetSystem<PhysicsWorld>() : nullptr;
    if (!w) Log::Error("Physics2D: the engine has no PhysicsWorld");
    return w;
}

std::vector<Collider*> Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                                   int maxCount) {
    PhysicsWorld* w = world();
    return w ? w->OverlapCircleAll(center, radius, mask, maxCount) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                LayerMask mask, int maxCount) {
    PhysicsWorld* w = world();
    return w ? w->OverlapBoxAll(center, size, angleDegrees, mask, maxCount)
             : std::vector<Collider*>{};
}

Collider* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    // The world sorts its hits before it applies the limit, so a limit of 1 gives the earliest
    // created collider, which need not be the nearest.
    auto hits = OverlapCircleAll(center, radius, mask, 1);
    return hits.empty() ? nullptr : hits.front();
}

Collider* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask) {
    auto hits = OverlapBoxAll(center, size, angleDegrees, mask, 1);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
