/*
 * Runs one Box2D world in step with the engine's transforms and answers overlap queries against
 * it. Each physics step copies moved transforms into bodies, refreshes changed colliders, steps
 * Box2D, copies the moving bodies back and only then lets contact hooks run. A BodyLink remembers
 * the last pose both sides agreed on, which is how a move made by game code is told from one made
 * by physics. Queries gather candidates by bounding box, test exact outlines, then sort and trim
 * the result.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// Exact outline against outline. Box2D pads polygons with a thin skin for its solver; a query
// should see the outline the game drew, so the skin is left out here.
bool ShapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Shape& b,
                   const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, 0);
    if (a.GetType() == b2Shape::e_polygon) input.proxyA.m_radius = 0.0f;
    if (b.GetType() == b2Shape::e_polygon) input.proxyB.m_radius = 0.0f;
    input.transformA = xa;
    input.transformB = xb;
    // Radii stay in use so that a circle keeps its size; without them it would be tested as its
    // centre point.
    input.useRadii = true;
    b2SimplexCache cache;
    // A count of zero tells b2Distance that there is no earlier result to start from.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    // Outlines that just touch count as overlapping, and the small tolerance absorbs rounding in
    // the distance.
    return output.distance < 10.0f * b2_epsilon;
}

// Receives the fixtures whose boxes meet the query box. Returning true means "go on searching", so
// rejected fixtures return it as well. Shape and transform are held by reference and must outlive
// the query.
class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(const b2Shape& shape, const b2Transform& xf, LayerMask mask, bool hitTriggers)
        : shape_(shape), xf_(xf), mask_(mask), hitTriggers_(hitTriggers) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider* collider = ColliderOf(fixture);
        if (!collider || collider->IsDestroying()) return true;
        if (fixture->IsSensor() && !hitTriggers_) return true;
        if (!mask_.Contains(collider->gameObject().layer)) return true;
        // Catches only repeats that arrive back to back and saves an exact test; Overlap removes
        // the others after sorting.
        if (!hits.empty() && hits.back() == collider) return true;  // its other fixture hit
        if (ShapesOverlap(shape_, xf_, *fixture->GetShape(), fixture->GetBody()->GetTransform())) {
            hits.push_back(collider);
        }
        return true;
    }

    std::vector<Collider*> hits;

private:
    const b2Shape& shape_;
    const b2Transform& xf_;
    LayerMask mask_;
    bool hitTriggers_;
};

}  // namespace

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Settings{}) {}

PhysicsWorld::PhysicsWorld(const Settings& settings)
    : settings_(settings),
      contacts_(std::make_unique<ContactTracker>()),
      world_(std::make_unique<b2World>(ToB2(settings.gravity))),
      matrixVersion_(Layers::matrixVersion()) {
    // Box2D keeps this as a raw pointer. contacts_ is declared before world_ and is therefore
    // destroyed after it, so the listener outlives the b2World.
    world_->SetContactListener(contacts_.get());
    world_->SetAllowSleeping(settings.allowSleeping);
}

PhysicsWorld::~PhysicsWorld() {
    // The Engine tears objects down before its systems, so this only matters for stragglers:
    // nobody may reach into the b2World once it is gone.
    for (Collider* c : std::vector<Collider*>(colliders_)) c->ForgetWorld();
    for (Rigidbody2D* r : std::vector<Rigidbody2D*>(rigidbodies_)) r->ForgetWorld();
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    settings_.gravity = gravity;
    world_->SetGravity(ToB2(gravity));
    // Box2D does not apply gravity to sleeping bodies, so a resting box would ignore the new
    // direction until something woke it.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void PhysicsWorld::AddLink(BodyLink& link) {
    links_.push_back(&link);
}
void PhysicsWorld::RemoveLink(BodyLink& link) {
    std::erase(links_, &link);
}
void PhysicsWorld::AddCollider(Collider& collider) {
    colliders_.push_back(&collider);
}
void PhysicsWorld::RemoveCollider(Collider& collider) {
    std::erase(colliders_, &collider);
}
void PhysicsWorld::AddRigidbody(Rigidbody2D& body) {
    rigidbodies_.push_back(&body);
}
void PhysicsWorld::RemoveRigidbody(Rigidbody2D& body) {
    std::erase(rigidbodies_, &body);
}

void PhysicsWorld::FlushContactEnds() {
    contacts_->FlushEnds();
}

void PhysicsWorld::OnSceneUnloading() {
    // While silenced, announced pairs that end outside a step are still removed, but no End is
    // queued for them.
    contacts_->SetSilenced(true);
}
void PhysicsWorld::OnSceneLoaded() {
    contacts_->SetSilenced(false);
}

void PhysicsWorld::OnPhysicsStep(float fixedDeltaTime) {
    // The order matters: bodies must have their new poses before shapes are refreshed and stepped,
    // and transforms must be written back before DeliverStep, so that hooks see where objects
    // ended up. Contacts ended by a collider refresh fall outside the SetInStep bracket and are
    // handled as ends between steps.
    SyncBodiesFromTransforms();
    RefreshChangedColliders();
    contacts_->SetInStep(true);
    world_->Step(fixedDeltaTime, settings_.velocityIterations, settings_.positionIterations);
    contacts_->SetInStep(false);
    WriteTransformsFromBodies();
    contacts_->DeliverStep();
}

void PhysicsWorld::SyncBodiesFromTransforms() {
    for (BodyLink* link : links_) {
        b2Body* body = link->body;
        if (!body->IsEnabled()) continue;
        const Transform& t = *link->transform;
        Vec2 position = t.position();
        float rotation = t.rotation();
        // Exact comparison works because the stored pose was read from this same transform. Had
        // the stored values been the ones written, rounding under a parent would look like a move
        // and wake the body at each step.
        if (position == link->lastPosition && rotation == link->lastRotation) continue;
        // Someone moved the transform since physics last wrote it: the body jumps there.
        body->SetTransform(ToB2(position), rotation * kDegToRad);
        body->SetAwake(true);
        // Recording the pose here matters for static bodies, which WriteTransformsFromBodies
        // skips; otherwise they would be set again at each step.
        link->lastPosition = position;
        link->lastRotation = rotation;
    }
}

void PhysicsWorld::RefreshChangedColliders() {
    bool matrixChanged = Layers::matrixVersion() != matrixVersion_;
    matrixVersion_ = Layers::matrixVersion();
    std::vector<Collider*> stale;
    for (Collider* c : colliders_) {
        // A changed matrix can affect any collider, so all are filtered again; a changed layer
        // concerns only its own collider.
        if (matrixChanged || c->LayerChanged()) c->ApplyFilter();
        if (c->NeedsRefresh()) stale.push_back(c);
    }
    // Rebuilding may end contacts, whose hooks may add or remove colliders: not while we walk.
    for (Collider* c : stale) c->Refresh();
}

void PhysicsWorld::WriteTransformsFromBodies() {
    for (BodyLink* link : links_) {
        const b2Body* body = link->body;
        // Static and sleeping bodies are not moved by the step, and disabled ones take no part in
        // it, so their transforms are left alone.
        if (body->GetType() == b2_staticBody || !body->IsEnabled() || !body->IsAwake()) continue;
        Transform& t = *link->transform;
        t.SetPosition(ToVec2(body->GetPosition()));
        t.SetRotation(body->GetAngle() * kRadToDeg);
        // Read back rather than keep what we wrote: under a parent the round trip rounds.
        link->lastPosition = t.position();
        link->lastRotation = t.rotation();
    }
}

std::vector<Collider*> PhysicsWorld::Overlap(const b2Shape& shape, const b2Transform& xf,
                                             LayerMask mask, int maxCount) const {
    if (maxCount == 0) return {};
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    OverlapQuery query(shape, xf, mask, settings_.queriesHitTriggers);
    world_->QueryAABB(&query, box);
    std::vector<Collider*>& hits = query.hits;
    // The broad phase's order depends on its history; creation order is the same every run.
    std::sort(hits.begin(), hits.end(), [](const Collider* a, const Collider* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    // unique removes only neighbouring repeats, which the sort guarantees: fixtures reported as A,
    // B, A become A, A, B and then A, B.
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    // Trimmed only after sorting. Stopping the search early would make the chosen colliders depend
    // on broad phase order. A negative maxCount keeps them all.
    if (maxCount > 0 && hits.size() > static_cast<std::size_t>(maxCount)) {
        hits.resize(static_cast<std::size_t>(maxCount));
    }
    // hits is a reference into the query object, so returning it by name alone would copy the
    // vector.
    return std::move(hits);
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask,
                                                      int maxCount) const {
    // Written as a negated test so that NaN is refused along with negative values. A radius of
    // zero passes and tests a single point.
    if (!(radius >= 0.0f)) {
        Log::Warning("OverlapCircle: radius " + std::to_string(radius) + " is not valid");
        return {};
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    return Overlap(circle, b2Transform(ToB2(center), b2Rot(0.0f)), mask, maxCount);
}

std::vector<Collider*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                   LayerMask mask, int maxCount) const {
    if (!(size.x >= 0.0f && size.y >= 0.0f)) {
        Log::Warning("OverlapBox: size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                     " is not valid");
        return {};
    }
    // A box of no width still has an outline to test: a segment.
    constexpr float kThinnest = 1e-4f;
    b2PolygonShape box;
    // SetAsBox takes half sizes: a size of 2 x 0 becomes 1 and 0.0001, since a polygon cannot have
    // zero thickness.
    box.SetAsBox(std::max(size.x * 0.5f, kThinnest), std::max(size.y * 0.5f, kThinnest));
    return Overlap(box, b2Transform(ToB2(center), b2Rot(angleDegrees * kDegToRad)), mask, maxCount);
}

}  // namespace engine
