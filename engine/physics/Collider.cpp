/*
 * Turns the pieces a subclass lists in BuildShapes into Box2D fixtures, placed on the nearest
 * Rigidbody2D's body or on a static body owned here. Attach picks the body, creates the fixtures
 * and registers with the PhysicsWorld; Detach undoes this. Setters lead to Refresh, which edits
 * the fixtures in place when the pieces still match and rebuilds them otherwise. A non-null body_
 * marks the collider as attached; without it, settings are only stored. The touch queries read
 * Box2D's contact list, while OverlapPoint tests the fixtures directly.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

b2Filter FilterFor(const GameObject& object) {
    int layer = object.layer;
    if (!Layers::IsValid(layer)) {
        Log::Warning("Collider on " + object.name + ": layer " + std::to_string(layer) +
                     " is outside 0.." + std::to_string(Layers::kCount - 1) +
                     "; it collides as layer 0");
        layer = 0;
    }
    b2Filter filter;
    // Each layer owns one bit: layer 3 gives 1 << 3 = 8. The mask holds the bits of the layers it
    // may collide with.
    filter.categoryBits = static_cast<uint16>(1u << layer);
    filter.maskBits = Layers::CollisionMask(layer);
    return filter;
}

}  // namespace

// Defined here, where BodyLink is a complete type, because the header only forward-declares what
// the unique_ptr must delete.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Shapes::AddBox(Vec2 center, Vec2 size, float angleDegrees) {
    pieces_.push_back({false, center, size, 0.0f, angleDegrees});
}

void Collider::Shapes::AddCircle(Vec2 center, float radius) {
    pieces_.push_back({true, center, {}, radius, 0.0f});
}

void Collider::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    Refresh();
}

void Collider::SetOffset(Vec2 offset) {
    offset_ = offset;
    Refresh();
}

void Collider::SetFriction(float friction) {
    friction_ = friction;
    Refresh();
}

void Collider::OnEnable() {
    Attach();
}
void Collider::OnDisable() {
    Detach();
}
void Collider::OnDestroy() {
    // Does nothing after OnDisable has detached, as body_ is null by then.
    Detach();
}

Rigidbody2D* Collider::FindRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // The search starts at the collider's own object, so a body there wins over a parent's.
        // One being destroyed is passed over, which lets Refresh move the collider to the next
        // body up or to a static one.
        auto* body = t->gameObject().GetComponent<Rigidbody2D>();
        if (body && !body->IsDestroying()) return body;
    }
    return nullptr;
}

Transform& Collider::BodyTransform() const {
    return rigidbody_ ? rigidbody_->transform() : transform();
}

Collider::BuildKey Collider::CurrentKey() const {
    const Transform& t = transform();
    BuildKey key;
    // Scale is baked into the shapes, so it counts even for a collider on the body's own object.
    // The local fields stay at their defaults in that case, and plain movement never asks for a
    // rebuild.
    key.lossyScale = t.lossyScale();
    // The body carries the pose of its own object; only a child's place on it is ours to track.
    if (&BodyTransform() != &t) {
        key.localPosition = t.localPosition();
        key.localRotation = t.localRotation();
        key.localScale = t.localScale();
    }
    return key;
}

bool Collider::LayerChanged() const {
    return gameObject().layer != builtLayer_;
}

void Collider::Attach() {
    if (body_) return;
    world_ = engine().GetSystem<PhysicsWorld>();
    if (!world_) {
        Log::Error("Collider on " + gameObject().name + ": the engine has no PhysicsWorld");
        return;
    }
    if (Rigidbody2D* rigidbody = FindRigidbody()) {
        body_ = rigidbody->AcquireBody();
        if (!body_) {
            // Leaves the collider fully detached, so a later Attach can try again.
            world_ = nullptr;
            return;
        }
        rigidbody_ = rigidbody;
        rigidbody->colliders_.push_back(this);
    } else {
        Transform& t = transform();
        ownBody_ = std::make_unique<BodyLink>();
        ownBody_->transform = &t;
        ownBody_->lastPosition = t.position();
        ownBody_->lastRotation = t.rotation();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(ownBody_->lastPosition);
        def.angle = ownBody_->lastRotation * kDegToRad;
        // The body points back at the link, so the link must outlive it; Detach destroys the body
        // before resetting ownBody_.
        def.userData.pointer = UserDataOf(ownBody_.get());
        ownBody_->body = world_->box2d().CreateBody(&def);
        world_->AddLink(*ownBody_);
        body_ = ownBody_->body;
    }
    // Needs rigidbody_ and body_ set first: MakeShapes places the pieces relative to
    // BodyTransform, and the fixtures are created on body_.
    CreateFixtures(MakeShapes());
    world_->AddCollider(*this);
    if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider::Detach() {
    if (!body_) return;
    // Kept in a local because world_ is cleared before the final flush.
    PhysicsWorld* world = world_;
    DestroyFixtures();
    world->RemoveCollider(*this);
    if (ownBody_) {
        world->RemoveLink(*ownBody_);
        world->box2d().DestroyBody(ownBody_->body);
        ownBody_.reset();
    }
    if (rigidbody_) {
        std::erase(rigidbody_->colliders_, this);
        rigidbody_->ApplyMass();
        rigidbody_ = nullptr;
    }
    body_ = nullptr;
    world_ = nullptr;
    // Comes last, with body_ and world_ already cleared, so any code it reaches finds this
    // collider detached.
    world->FlushContactEnds();
}

// Drops the pointers without calling Box2D or the world, so it works even when the bodies are
// already gone. A later Detach then returns at once.
void Collider::ForgetWorld() {
    world_ = nullptr;
    rigidbody_ = nullptr;
    body_ = nullptr;
    fixtures_.clear();
    ownBody_.reset();
}

void Collider::Refresh() {
    if (!body_) return;  // built when it next joins the world
    // A different nearest body means the fixtures sit on the wrong one, and fixtures cannot change
    // bodies, so everything is taken down and attached afresh.
    if (FindRigidbody() != rigidbody_) {
        Detach();
        Attach();
        return;
    }
    auto shapes = MakeShapes();
    if (!UpdateFixturesInPlace(shapes)) {
        DestroyFixtures();
        CreateFixtures(std::move(shapes));
        // Destroying fixtures also destroys their contacts, which the in-place path avoids.
        world_->FlushContactEnds();
    }
    if (rigidbody_) rigidbody_->ApplyMass();
}

std::vector<std::unique_ptr<b2Shape>> Collider::MakeShapes() const {
    Shapes shapes;
    BuildShapes(shapes);
    const Transform& bodyTransform = BodyTransform();
    // Box2D bodies have no scale, so the pose is taken at scale 1 and the object's scale stays in
    // toBody. With the body at (2,0) and an unrotated child at (3,0) scaled by 2, local point
    // (0.5,0) is (4,0) in the world and (2,0) on the body.
    Affine2 bodyPose = Affine2::Trs(bodyTransform.position(), bodyTransform.rotation(), {1, 1});
    Affine2 toBody = bodyPose.Inverse() * transform().WorldMatrix();
    // A Box2D circle cannot become an ellipse, so the larger axis scale is used: radius 0.5 under
    // scale (2,1) becomes 1.
    float scale = std::max(std::hypot(toBody.a, toBody.b), std::hypot(toBody.c, toBody.d));

    std::vector<std::unique_ptr<b2Shape>> out;
    for (const Shapes::Piece& piece : shapes.pieces_) {
        if (piece.circle) {
            float radius = piece.radius * scale;
            // Written as a negated >= so that a NaN radius is rejected too.
            if (!(radius >= b2_linearSlop)) {
                Log::Warning("Collider on " + gameObject().name + ": circle radius " +
                             std::to_string(piece.radius) + " is too small; shape left out");
                continue;
            }
            auto circle = std::make_unique<b2CircleShape>();
            circle->m_p = ToB2(toBody.Apply(piece.center));
            circle->m_radius = radius;
            out.push_back(std::move(circle));
            continue;
        }
        Affine2 local = Affine2::Trs(piece.center, piece.angle, {1, 1});
        Vec2 h = piece.size * 0.5f;
        Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        b2Vec2 points[4];
        for (int i = 0; i < 4; ++i) points[i] = ToB2(toBody.Apply(local.Apply(corners[i])));
        // Box2D cannot hold a box thinner than its own tolerance.
        float width = b2Distance(points[0], points[1]);
        float height = b2Distance(points[1], points[2]);
        if (!(width >= 2.0f * b2_linearSlop && height >= 2.0f * b2_linearSlop)) {
            Log::Warning("Collider on " + gameObject().name + ": box " +
                         std::to_string(piece.size.x) + " x " + std::to_string(piece.size.y) +
                         " is too small; shape left out");
            continue;
        }
        auto box = std::make_unique<b2PolygonShape>();
        // Set works out the convex hull itself, so a mirroring scale that reverses the corner
        // order still gives a valid box.
        box->Set(points, 4);
        out.push_back(std::move(box));
    }
    return out;
}

void Collider::ApplyMaterial(b2Fixture& fixture) const {
    fixture.SetSensor(isTrigger_);
    // Triggers weigh nothing, so probes never shift a fighter's balance.
    fixture.SetDensity(isTrigger_ ? 0.0f : 1.0f);
    fixture.SetFriction(friction_);
}

void Collider::CreateFixtures(std::vector<std::unique_ptr<b2Shape>> shapes) {
    b2FixtureDef def;
    def.filter = FilterFor(gameObject());
    def.userData.pointer = UserDataOf(this);
    for (auto& shape : shapes) {
        def.shape = shape.get();
        // Box2D clones the shape here, so the unique_ptr may free its copy afterwards.
        b2Fixture* fixture = body_->CreateFixture(&def);
        ApplyMaterial(*fixture);
        fixtures_.push_back(fixture);
    }
    // Records what the fixtures were built from; NeedsRefresh and LayerChanged compare against
    // these values.
    builtKey_ = CurrentKey();
    builtLayer_ = gameObject().layer;
}

void Collider::DestroyFixtures() {
    // Goes through body_, so this must run before the body is destroyed or body_ is cleared.
    for (b2Fixture* fixture : fixtures_) body_->DestroyFixture(fixture);
    fixtures_.clear();
}

bool Collider::UpdateFixturesInPlace(const std::vector<std::unique_ptr<b2Shape>>& shapes) {
    // Changing the outline in place keeps the contacts it has, so a resize does not read as
    // leaving and touching again.
    if (shapes.size() != fixtures_.size()) return false;
    // Every type is checked before any shape is overwritten, so returning false leaves the
    // fixtures untouched for the caller to rebuild.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (shapes[i]->GetType() != fixtures_[i]->GetType()) return false;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        b2Shape* target = fixtures_[i]->GetShape();
        if (target->GetType() == b2Shape::e_circle) {
            *static_cast<b2CircleShape*>(target) =
                *static_cast<const b2CircleShape*>(shapes[i].get());
        } else {
            *static_cast<b2PolygonShape*>(target) =
                *static_cast<const b2PolygonShape*>(shapes[i].get());
        }
        ApplyMaterial(*fixtures_[i]);
    }
    ApplyFilter();
    // Re-placing the body at its own pose refits the broad-phase boxes to the new outline.
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());
    // Neither a new density nor an overwritten shape updates the body's mass by itself.
    body_->ResetMassData();
    // Whatever rests on the old outline may have nothing under it now.
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        edge->other->SetAwake(true);
    }
    builtKey_ = CurrentKey();
    return true;
}

void Collider::ApplyFilter() {
    b2Filter filter = FilterFor(gameObject());
    // SetFilterData also flags existing contacts for filtering again, so a layer change reaches
    // pairs already in contact.
    for (b2Fixture* fixture : fixtures_) fixture->SetFilterData(filter);
    builtLayer_ = gameObject().layer;
}

bool Collider::IsTouchingLayers(LayerMask mask) const {
    if (!body_) return false;
    const bool triggers = world_->queriesHitTriggers();
    for (const b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        const Collider* a = ColliderOf(contact->GetFixtureA());
        const Collider* b = ColliderOf(contact->GetFixtureB());
        // The list covers the whole body, siblings' fixtures included, so contacts without this
        // collider give null and are skipped, as are fixtures that carry no collider.
        const Collider* other = a == this ? b : (b == this ? a : nullptr);
        if (!other || other->IsDestroying() || (other->isTrigger_ && !triggers)) continue;
        if (mask.Contains(other->gameObject().layer)) return true;
    }
    return false;
}

bool Collider::IsTouching(const Collider& other) const {
    if (!body_ || other.IsDestroying()) return false;
    for (const b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        const b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) continue;
        const Collider* a = ColliderOf(contact->GetFixtureA());
        const Collider* b = ColliderOf(contact->GetFixtureB());
        // Either collider may be fixture A, so both orders are checked. Triggers count here
        // regardless of queriesHitTriggers.
        if ((a == this && b == &other) || (b == this && a == &other)) return true;
    }
    return false;
}

bool Collider::OverlapPoint(Vec2 worldPoint) const {
    // Uses the body's current pose rather than the last step's contacts. A detached collider has
    // no fixtures and gives false.
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(ToB2(worldPoint)); });
}

}  // namespace engine
