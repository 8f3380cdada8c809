/*
 * Keeps the settings of a body in its own fields and mirrors them to a Box2D body while one
 * exists. AcquireBody creates the body on demand from those fields, so setters may be called
 * earlier and take effect then. Disabling only switches the body off; destroying the component
 * removes the body and lets its colliders attach elsewhere. Angles are in degrees here and in
 * radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

b2BodyType ToB2Type(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

b2Body* Rigidbody2D::AcquireBody() {
    // Repeated calls return the same body, so callers need not know who asked first.
    if (link_.body) return link_.body;
    world_ = engine().GetSystem<PhysicsWorld>();
    if (!world_) {
        Log::Error("Rigidbody2D on " + gameObject().name + ": the engine has no PhysicsWorld");
        return nullptr;
    }
    Transform& t = transform();
    link_.transform = &t;
    // Recording the starting pose keeps the next transform sync from taking the new body for one
    // that was moved.
    link_.lastPosition = t.position();
    link_.lastRotation = t.rotation();
    b2BodyDef def;
    def.type = ToB2Type(bodyType_);
    def.position = ToB2(link_.lastPosition);
    def.angle = link_.lastRotation * kDegToRad;
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = freezeRotation_ ? 0.0f : angularVelocity_ * kDegToRad;
    def.gravityScale = gravityScale_;
    def.fixedRotation = freezeRotation_;
    def.linearDamping = linearDamping_;
    // A body acquired before the component is active starts switched off, and OnEnable turns it
    // on.
    def.enabled = isActiveAndEnabled();
    // Box2D holds the address of link_ for the life of the body, so link_ must not move during
    // that time.
    def.userData.pointer = UserDataOf(&link_);
    link_.body = world_->box2d().CreateBody(&def);
    world_->AddLink(link_);
    world_->AddRigidbody(*this);
    ApplyMass();
    return link_.body;
}

void Rigidbody2D::OnEnable() {
    if (!AcquireBody()) return;
    // Wherever the object was put while it was away is where it comes back.
    Transform& t = transform();
    link_.lastPosition = t.position();
    link_.lastRotation = t.rotation();
    link_.body->SetTransform(ToB2(link_.lastPosition), link_.lastRotation * kDegToRad);
    // Enabled only after the pose is set, so its shapes enter the world at the new place and not
    // where the body was switched off.
    link_.body->SetEnabled(true);
    AdoptColliders();
}

void Rigidbody2D::OnDisable() {
    if (!link_.body) return;
    link_.body->SetEnabled(false);
    // Switching the body off makes Box2D end its contacts at once, which queues their End events;
    // this sends them out without waiting for the next step.
    world_->FlushContactEnds();
}

void Rigidbody2D::OnDestroy() {
    DestroyBody();
}

void Rigidbody2D::DestroyBody() {
    if (!link_.body) return;
    PhysicsWorld* world = world_;
    // A copy, because colliders_ may change as colliders detach, and the same riders are needed
    // again after the body has gone.
    std::vector<Collider*> riders = colliders_;
    for (Collider* c : riders) c->Detach();
    world->RemoveLink(link_);
    world->RemoveRigidbody(*this);
    world->box2d().DestroyBody(link_.body);
    link_.body = nullptr;
    world_ = nullptr;
    // Shapes that stay (only this component is going) fall back to a body further up, or
    // stand alone.
    for (Collider* c : riders) {
        if (c->isActiveAndEnabled() && !c->IsDestroying()) c->Attach();
    }
}

void Rigidbody2D::AdoptColliders() {
    // A body added under shapes that already stand alone (or ride a body further up) takes
    // them over.
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) {
        // Takes only colliders that already have a body, do not ride this one, and whose own
        // search now leads here. A collider whose search finds another Rigidbody2D is left alone.
        if (c->body_ && c->rigidbody_ != this && c->FindRigidbody() == this) {
            c->Detach();
            c->Attach();
        }
    }
}

// Drops the pointers without destroying anything, because the world takes its bodies with it. A
// later OnDestroy finds no body and returns at once.
void Rigidbody2D::ForgetWorld() {
    world_ = nullptr;
    link_.body = nullptr;
    colliders_.clear();
}

void Rigidbody2D::ApplyMass() {
    b2Body* body = link_.body;
    if (!body || bodyType_ != BodyType::Dynamic) return;
    // Recomputed from the shapes first, so values set by an earlier call do not feed into this
    // one.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    // The shapes set the balance point and how the mass spreads; the mass itself is ours.
    float centre2 = b2Dot(data.center, data.center);
    // Inertia is given about the body origin, so it is moved to the centre of mass, scaled and
    // moved back. With shape mass 2, inertia 10, a centre at distance 1 and mass_ 3, spin is (10 -
    // 2) * 1.5 = 12 and the result is 12 + 3 = 15. A body without shape mass gets no spin term,
    // which also avoids dividing by zero.
    float spin = data.mass > 0.0f ? (data.I - data.mass * centre2) * (mass_ / data.mass) : 0.0f;
    data.I = spin + mass_ * centre2;
    data.mass = mass_;
    body->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    bodyType_ = type;
    if (!link_.body) return;
    link_.body->SetType(ToB2Type(type));
    // Box2D recomputes the mass from the shapes when the type changes, so mass_ has to be applied
    // again.
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (link_.body) {
        link_.body->SetGravityScale(scale);
        // A sleeping body would not react to the new scale until something else woke it.
        link_.body->SetAwake(true);
    }
}

Vec2 Rigidbody2D::velocity() const {
    // The live body is asked first because simulation changes its velocity, while velocity_ holds
    // only the last value set.
    return link_.body ? ToVec2(link_.body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (link_.body) link_.body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return link_.body ? link_.body->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Stored even while rotation is frozen, so a body created later with rotation free starts with
    // this spin.
    angularVelocity_ = degreesPerSecond;
    // Box2D would still turn a fixed-rotation body that is handed a spin.
    if (link_.body && !freezeRotation_) {
        link_.body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!link_.body) return;
    link_.body->SetFixedRotation(freeze);
    // SetFixedRotation also recomputes the mass from the shapes, so the chosen mass is restored
    // here.
    ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
    // The negated test also refuses NaN, so mass_ stays positive once set through here.
    if (!(mass > 0.0f)) {
        Log::Warning("Rigidbody2D on " + gameObject().name + ": mass " + std::to_string(mass) +
                     " is not positive; keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    ApplyMass();
}

void Rigidbody2D::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (link_.body) link_.body->SetLinearDamping(damping);
}

Vec2 Rigidbody2D::position() const {
    return link_.body ? ToVec2(link_.body->GetPosition()) : transform().position();
}

}  // namespace engine
