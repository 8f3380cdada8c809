#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/LayerMask.h"

class b2World;
class b2Shape;
struct b2Transform;

namespace engine {

class Collider;
class ContactTracker;
class Rigidbody2D;
struct BodyLink;

// The 2D physics world of one Engine: steps Box2D at the fixed step, keeps bodies and
// transforms in agreement, and hands contacts to components once the step is over.
class PhysicsWorld : public System {
public:
    struct Settings {
        Vec2 gravity{0.0f, -9.81f};
        int velocityIterations = 8;
        int positionIterations = 3;
        bool queriesHitTriggers = true;
        bool allowSleeping = true;
    };

    PhysicsWorld();
    explicit PhysicsWorld(const Settings& settings);
    ~PhysicsWorld() override;

    Vec2 gravity() const { return settings_.gravity; }
    void SetGravity(Vec2 gravity);
    bool queriesHitTriggers() const { return settings_.queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }

    // Colliders whose shapes overlap the query shape, in creation order, at most maxCount of
    // them (all when negative). Objects being destroyed are never reported.
    std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                            int maxCount = -1) const;
    std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, LayerMask mask,
                                         int maxCount = -1) const;

    void OnPhysicsStep(float fixedDeltaTime) override;
    void OnSceneUnloading() override;
    void OnSceneLoaded() override;

    // For engine modules that need Box2D itself (debug drawing, benchmarks).
    b2World& box2d() { return *world_; }

private:
    friend class Collider;
    friend class Rigidbody2D;

    void AddLink(BodyLink& link);
    void RemoveLink(BodyLink& link);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddRigidbody(Rigidbody2D& body);
    void RemoveRigidbody(Rigidbody2D& body);
    // Ends of contacts whose shapes just left the world (outside a step) go out now.
    void FlushContactEnds();

    void SyncBodiesFromTransforms();
    void RefreshChangedColliders();
    void WriteTransformsFromBodies();
    std::vector<Collider*> Overlap(const b2Shape& shape, const b2Transform& xf, LayerMask mask,
                                   int maxCount) const;

    Settings settings_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<b2World> world_;
    std::vector<BodyLink*> links_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody2D*> rigidbodies_;
    std::uint32_t matrixVersion_ = 0;
};

}  // namespace engine
