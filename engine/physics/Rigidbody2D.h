#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/BodyLink.h"

namespace engine {

class Collider;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

// Puts an object under physics: its transform follows the body after every step, and code that
// moves the transform (a tween, a teleport, a moving parent) moves the body before the next one.
// Every setter works before the body exists; the value is kept and applied when it is made.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    BodyType bodyType() const { return bodyType_; }
    void SetBodyType(BodyType type);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    float mass() const { return mass_; }
    void SetMass(float mass);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);

    // The body's own position, which the transform mirrors after each step.
    Vec2 position() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    b2Body* AcquireBody();
    void DestroyBody();
    void ApplyMass();
    void AdoptColliders();
    void ForgetWorld();

    BodyType bodyType_ = BodyType::Dynamic;
    float gravityScale_ = 1.0f;
    Vec2 velocity_{};
    float angularVelocity_ = 0.0f;
    bool freezeRotation_ = false;
    float mass_ = 1.0f;
    float linearDamping_ = 0.0f;

    PhysicsWorld* world_ = nullptr;
    BodyLink link_;
    std::vector<Collider*> colliders_;
};

}  // namespace engine
