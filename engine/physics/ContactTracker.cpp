/*
 * Merges Box2D's per-fixture contacts into one Pair for each two colliders and turns them into
 * hook calls after the step. BeginContact and EndContact only edit the pair and its lists;
 * DeliverStep turns the lists into queued events, Process drains the queue, Handle decides whether
 * an event still counts and Send calls the components. live_ owns a pair while it touches, then
 * retired_ does until the queue has drained, so the raw Pair pointers in lists and events stay
 * valid. Hooks can re-enter through EndContact and FlushEnds while Process is running.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider.h"

namespace engine {

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

std::size_t ContactTracker::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.lo);
    return h ^ (std::hash<const void*>()(k.hi) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

// The lower address goes first, so a contact reported as (A, B) and later as (B, A) finds the same
// entry.
ContactTracker::Key ContactTracker::MakeKey(const Collider* x, const Collider* y) {
    return x < y ? Key{x, y} : Key{y, x};
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    // For a known pair this changes nothing; for a new one it leaves a null pointer that the block
    // below must fill before the last line uses it.
    auto [it, inserted] = live_.try_emplace(MakeKey(ca, cb));
    if (inserted) {
        it->second = std::make_unique<Pair>();
        Pair& p = *it->second;
        p.a = ca;
        p.b = cb;
        p.refA = ca;
        p.refB = cb;
        p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        ordered_.push_back(&p);
        stepBegins_.push_back(&p);
    }
    // A pair counts its contacts: a collider with two fixtures on the same floor has two entries
    // here, and the pair ends only when both are gone.
    it->second->contacts.push_back(contact);
}

void ContactTracker::EndContact(b2Contact* contact) {
    Collider* ca = ColliderOf(contact->GetFixtureA());
    Collider* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    auto it = live_.find(MakeKey(ca, cb));
    if (it == live_.end()) return;
    Pair* p = it->second.get();
    std::erase(p->contacts, contact);
    if (!p->contacts.empty()) return;

    // A pair that began and ended within the step still reports where it touched.
    if (inStep_ && !p->announced) UpdateGeometry(*p, *contact);
    // Ownership moves to retired_ before the map entry is erased. Erasing first would free the
    // pair while p is still needed below and in the queue.
    p->ended = true;
    std::erase(ordered_, p);
    retired_.push_back(std::move(it->second));
    live_.erase(it);
    // Within a step the choice waits for DeliverStep. Outside one, an unannounced pair may already
    // have its Begin queued, and cancelled makes Handle drop it; an announced pair owes its
    // listeners an End.
    if (inStep_) {
        stepEnds_.push_back(p);
    } else if (!p->announced) {
        p->cancelled = true;
    } else if (!silenced_) {
        queue_.push_back({Kind::End, p});
    }
}

void ContactTracker::DeliverStep() {
    for (Pair* p : stepEnds_) {
        // A pair unannounced here either began in this same step, in which case the next loop
        // queues its End behind its Begin, or never had its begin delivered and stays silent.
        if (p->announced) queue_.push_back({Kind::End, p});
    }
    for (Pair* p : stepBegins_) {
        queue_.push_back({Kind::Begin, p});
        // Began and ended within one step (a fast hit): still worth both hooks.
        if (p->ended) queue_.push_back({Kind::End, p});
    }
    for (Pair* p : ordered_) {
        if (!p->fresh && p->announced) queue_.push_back({Kind::Stay, p});
    }
    // Must follow the stay loop, which uses fresh to keep a pair from getting Begin and Stay in
    // the same step.
    for (Pair* p : stepBegins_) p->fresh = false;
    stepBegins_.clear();
    stepEnds_.clear();
    Process();
}

void ContactTracker::FlushEnds() {
    // During a delivery the running loop in Process reaches the new events by itself. A nested
    // Process would clear the queue and the retired pairs under that loop.
    if (!delivering_) Process();
}

void ContactTracker::Process() {
    delivering_ = true;
    // Hooks may end more contacts; those join the back of the queue.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Copied because a hook may append to queue_, and the vector may then move its storage.
        Event event = queue_[i];
        Handle(event);
    }
    queue_.clear();
    // Pairs are freed only after the queue is empty, since the events point at them.
    retired_.clear();
    delivering_ = false;
}

bool ContactTracker::Eligible(const Pair& pair, bool sideA) {
    const Collider* c = (sideA ? pair.refA : pair.refB).get();
    return c && !c->IsDestroying() && c->gameObject().activeInHierarchy();
}

void ContactTracker::Handle(const Event& event) {
    Pair& p = *event.pair;
    switch (event.kind) {
        case Kind::Begin:
            if (p.cancelled || !Eligible(p, true) || !Eligible(p, false)) return;
            // Set before any hook runs: if a hook ends this contact, EndContact then sees an
            // announced pair and queues its End.
            p.announced = true;
            // An ended pair has no contacts left to read, so it keeps the geometry EndContact
            // stored for it.
            if (!p.ended) UpdateGeometry(p, *p.contacts.front());
            break;
        case Kind::Stay:
            if (p.ended || !p.announced || !Eligible(p, true) || !Eligible(p, false)) return;
            UpdateGeometry(p, *p.contacts.front());
            break;
        case Kind::End:
            // Begin and Stay need both sides, but an End goes to whichever side is still eligible,
            // so a survivor hears that its partner has gone.
            if (!p.announced) return;
            break;
    }
    // The first side's hooks may have destroyed or deactivated the second.
    if (Eligible(p, true)) Send(event.kind, p, true);
    if (Eligible(p, false)) Send(event.kind, p, false);
}

void ContactTracker::Send(Kind kind, const Pair& pair, bool toA) {
    Collider& self = toA ? *pair.a : *pair.b;
    Collider& other = toA ? *pair.b : *pair.a;
    // Each side sees the normal pointing from the other shape towards itself.
    Contact contact{&other.gameObject(), &other, &self, pair.point,
                    toA ? -pair.normal : pair.normal};
    GameObject& object = self.gameObject();
    const auto& components = object.components();
    // Components added by a hook wait for the next contact. The object was live when we
    // started; only a hook can change that, so it is looked at again after each one.
    const std::size_t count = components.size();
    bool hookRan = false;
    // count leaves out components added by a hook, and the check against the current size covers a
    // list that shrank.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->created() || !c->enabled() || c->IsDestroying()) continue;
        if (hookRan && (object.IsDestroying() || !object.activeInHierarchy())) return;
        hookRan = true;
        if (pair.trigger) {
            switch (kind) {
                case Kind::Begin:
                    c->OnTriggerBegin(contact);
                    break;
                case Kind::Stay:
                    c->OnTriggerStay(contact);
                    break;
                case Kind::End:
                    c->OnTriggerEnd(contact);
                    break;
            }
        } else {
            switch (kind) {
                case Kind::Begin:
                    c->OnContactBegin(contact);
                    break;
                case Kind::Stay:
                    c->OnContactStay(contact);
                    break;
                case Kind::End:
                    c->OnContactEnd(contact);
                    break;
            }
        }
    }
}

void ContactTracker::UpdateGeometry(Pair& pair, b2Contact& contact) {
    if (!pair.trigger && contact.GetManifold()->pointCount > 0) {
        b2WorldManifold world;
        contact.GetWorldManifold(&world);
        const int n = contact.GetManifold()->pointCount;
        b2Vec2 sum(0.0f, 0.0f);
        for (int i = 0; i < n; ++i) sum += world.points[i];
        // The reported point is the mean of the manifold points: (0, 0) and (2, 0) give (1, 0).
        pair.point = ToVec2(sum) * (1.0f / static_cast<float>(n));
        Vec2 normal = ToVec2(world.normal);
        // Box2D's normal runs from fixture A to fixture B, and a later contact of the pair may
        // list the colliders the other way round, so it is turned to run from pair.a to pair.b.
        pair.normal = ColliderOf(contact.GetFixtureA()) == pair.a ? normal : -normal;
        return;
    }
    // Sensors have no manifold: the middle of where the two outlines' boxes meet will do.
    const b2AABB& boxA = contact.GetFixtureA()->GetAABB(0);
    const b2AABB& boxB = contact.GetFixtureB()->GetAABB(0);
    // Boxes spanning x 0..4 and 3..6 give lo 3 and hi 4, so the point lies at 3.5. If they are
    // apart, lo exceeds hi and the result is the middle of the gap. Solid contacts without
    // manifold points also come here and keep their previous normal.
    b2Vec2 lo = b2Max(boxA.lowerBound, boxB.lowerBound);
    b2Vec2 hi = b2Min(boxA.upperBound, boxB.upperBound);
    pair.point = ToVec2(0.5f * (lo + hi));
}

}  // namespace engine
