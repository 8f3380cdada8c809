// One physics step of a match-sized arena, through our layer and through bare Box2D.
//
// The arena: a tile floor and platforms of 200 cells, merged into 10 static boxes (each box its
// own object and static body, as a merged tile-map collider gives them); 4 fighters, each a
// dynamic body with a capsule (two circles and a box to Box2D) and two trigger probes (feet and
// front); 10 trigger pickups falling at gravity scale 0.1 that stop where they land. Fighters
// walk to and fro, jump now and then, and every 250 steps a pickup is put back in the sky. Both
// versions run the same rules from the benchmark loop; ours hands every contact to the objects'
// components, and pickups stop through their own contact hook.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

// 50 steps make a second, so 90 steps between jumps are 1.8 seconds and 250 between respawns are
// 5.
constexpr float kStep = 0.02f;
// Six simulated seconds run before timing, so that the fighters have landed and the first respawn,
// at step 250, has already happened.
constexpr int kWarmUpSteps = 300;
constexpr int kFighterLayer = 8;
constexpr int kGroundLayer = 9;
constexpr int kItemLayer = 10;
constexpr float kWalkSpeed = 5.0f;
constexpr float kJumpSpeed = 12.0f;
constexpr int kJumpEvery = 90;
constexpr int kRespawnEvery = 250;
constexpr int kPickups = 10;
constexpr float kPickupGravity = 0.1f;

// x and y are the centre, w and h the full size. For ground the centre is in the world, for probes
// it is relative to the fighter. The first floor box, {-15, -1, 30, 2}, covers x from -30 to 0 and
// has its top at y = 0.
struct Rect {
    float x, y, w, h;
};
// Floor: 2 rows of 60 cells in two runs; platforms: 8 runs of 10 cells. 200 cells, 10 boxes.
constexpr std::array<Rect, 10> kGround{{{-15, -1, 30, 2},
                                        {15, -1, 30, 2},
                                        {-20, 3, 10, 1},
                                        {0, 3, 10, 1},
                                        {20, 3, 10, 1},
                                        {-10, 6, 10, 1},
                                        {10, 6, 10, 1},
                                        {-22, 9, 10, 1},
                                        {0, 9, 10, 1},
                                        {22, 9, 10, 1}}};
constexpr std::array<float, 4> kFighterX{-20.0f, -7.0f, 7.0f, 20.0f};
constexpr float kCapsuleWidth = 0.6f;
constexpr float kCapsuleHeight = 1.6f;
// Reaches from 0.9 to 0.7 below the fighter's centre, across the capsule's lowest point at 0.8.
constexpr Rect kFeetProbe{0.0f, -0.8f, 0.4f, 0.2f};
// Begins at x = 0.35, just outside the capsule's side at 0.3. It stays on the right whichever way
// the fighter walks.
constexpr Rect kFrontProbe{0.5f, 0.0f, 0.3f, 0.8f};
constexpr float kPickupWidth = 0.34f;
constexpr float kPickupHeight = 1.09f;

// Ten pickups stand 6 apart, from -27 for index 0 to 27 for index 9.
float PickupX(int i) {
    return -27.0f + 6.0f * static_cast<float>(i);
}
// Each starts one unit higher than the one before, so they do not all fall from the same height.
float PickupY(int i) {
    return 12.0f + static_cast<float>(i);
}

// The fighters' rule, shared by both versions: walk, turn at the arena's ends, jump now and
// then when standing on something.
struct Walk {
    // Kept from step to step: between the two ends nothing else says which way the fighter was
    // going, so each fighter needs a Walk of its own.
    float direction = 1.0f;
    b2Vec2 Next(float x, b2Vec2 velocity, bool grounded, int step, int index) {
        if (x > 27.0f) direction = -1.0f;
        if (x < -27.0f) direction = 1.0f;
        float vy = velocity.y;
        // The index spreads the jumps out: fighter 0 is due at step 90, fighter 1 at 67, fighter 2
        // at 44 and fighter 3 at 21, then each every 90 steps. One that is in the air on its step
        // misses that jump and waits for the next. Otherwise the vertical speed is passed back
        // unchanged, so gravity goes on acting.
        if (grounded && (step + index * 23) % kJumpEvery == 0) vy = kJumpSpeed;
        return {direction * kWalkSpeed, vy};
    }
};

// The layer table is shared by the whole process and has to be filled before an arena is built, as
// BareArena copies the masks into its fixtures. Fighters do not meet fighters, which covers their
// probes too since these sit on the same layer, and items do not meet items.
void SetUpLayers() {
    engine::Layers::ResetToDefaults();
    engine::Layers::SetName(kFighterLayer, "Player");
    engine::Layers::SetName(kGroundLayer, "Ground");
    engine::Layers::SetName(kItemLayer, "Item");
    engine::Layers::SetCollision(kFighterLayer, kFighterLayer, false);
    engine::Layers::SetCollision(kItemLayer, kItemLayer, false);
}

// ------------------------------------------------------------------------------------------
// Through our layer

// Counts what the fighter's own object hears, as the character core would listen.
class FighterEars : public engine::Component {
public:
    void OnContactBegin(const engine::Contact&) override { ++heard; }
    void OnContactStay(const engine::Contact&) override { ++heard; }
    void OnContactEnd(const engine::Contact&) override { ++heard; }
    void OnTriggerBegin(const engine::Contact&) override { ++heard; }
    long heard = 0;
};

class Probe : public engine::Component {
public:
    void OnTriggerBegin(const engine::Contact& c) override {
        // Adds one for ground and nothing for anything else.
        heard += c.other->CompareTag("Ground");
    }
    void OnTriggerEnd(const engine::Contact&) override { ++heard; }
    long heard = 0;
};

class Pickup : public engine::Component {
public:
    // A trigger is not held up by what it touches, so the pickup has to stop itself: without
    // gravity and speed it stays where it met the ground. Drive gives the gravity back when it
    // respawns the pickup.
    void OnTriggerBegin(const engine::Contact& c) override {
        if (!c.other->CompareTag("Ground")) return;
        auto* body = GetComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetVelocity({});
    }
};

struct EngineArena {
    struct FighterParts {
        engine::GameObject* object;
        engine::Rigidbody2D* body;
        engine::CapsuleCollider2D* shape;
        Walk walk;
    };

    // Must stay above `world`, whose initialiser adds a system to it. The pointers in the lists
    // below lead to objects made by this engine and are of no use after it.
    engine::Engine engine;
    engine::PhysicsWorld& world = engine.AddSystem<engine::PhysicsWorld>();
    std::vector<FighterParts> fighters;
    std::vector<engine::GameObject*> pickups;
    engine::LayerMask ground = engine::LayerMask::Of(kGroundLayer);
    int step = 0;

    // The probe is a child of the fighter and gets no Rigidbody2D of its own, so its place is set
    // relative to the parent.
    void AddProbe(engine::GameObject& fighter, const Rect& r) {
        engine::GameObject& probe = engine.CreateObject("probe", &fighter.transform());
        probe.layer = kFighterLayer;
        probe.transform().SetLocalPosition({r.x, r.y});
        auto& shape = probe.AddComponent<engine::BoxCollider2D>();
        shape.SetSize({r.w, r.h});
        shape.SetIsTrigger(true);
        probe.AddComponent<Probe>();
    }

    EngineArena() {
        engine::GameObject& grid = engine.CreateObject("Grid");
        for (const Rect& r : kGround) {
            engine::GameObject& piece = engine.CreateObject("Ground", &grid.transform());
            // Both marks are needed: the components recognise ground by its tag, while the
            // fighters' grounded test in Drive goes by the layer.
            piece.tag = "Ground";
            piece.layer = kGroundLayer;
            piece.transform().SetPosition({r.x, r.y});
            piece.AddComponent<engine::BoxCollider2D>().SetSize({r.w, r.h});
        }
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& fighter = engine.CreateObject("Fighter");
            fighter.tag = "Player";
            fighter.layer = kFighterLayer;
            // The capsule is 1.6 high, so at y = 1 its lowest point starts 0.2 above the floor.
            fighter.transform().SetPosition({kFighterX[static_cast<std::size_t>(i)], 1.0f});
            auto& body = fighter.AddComponent<engine::Rigidbody2D>();
            body.SetFreezeRotation(true);
            auto& shape = fighter.AddComponent<engine::CapsuleCollider2D>();
            shape.SetSize({kCapsuleWidth, kCapsuleHeight});
            // With friction, the ground would pull against the walking speed that Drive sets at
            // each step.
            shape.SetFriction(0.0f);
            fighter.AddComponent<FighterEars>();
            AddProbe(fighter, kFeetProbe);
            AddProbe(fighter, kFrontProbe);
            fighters.push_back({&fighter, &body, &shape, {}});
        }
        for (int i = 0; i < kPickups; ++i) {
            engine::GameObject& item = engine.CreateObject("Item");
            item.tag = "Item";
            item.layer = kItemLayer;
            item.transform().SetPosition({PickupX(i), PickupY(i)});
            item.AddComponent<engine::Rigidbody2D>().SetGravityScale(kPickupGravity);
            auto& shape = item.AddComponent<engine::BoxCollider2D>();
            shape.SetSize({kPickupWidth, kPickupHeight});
            shape.SetIsTrigger(true);
            item.AddComponent<Pickup>();
            pickups.push_back(&item);
        }
    }

    // What the game's physics-step hooks do before the world steps.
    void Drive() {
        // Counted before use, so the first step is number 1, as in BareArena::Step. The two
        // versions must count alike to jump and respawn on the same steps.
        ++step;
        if (step % kRespawnEvery == 0) {
            // Step 250 puts back pickup 1, step 500 pickup 2, and step 2500 comes round to pickup
            // 0.
            int i = (step / kRespawnEvery) % kPickups;
            engine::GameObject& item = *pickups[static_cast<std::size_t>(i)];
            item.transform().SetPosition({PickupX(i), PickupY(i)});
            auto* body = item.GetComponent<engine::Rigidbody2D>();
            // A landed pickup has gravity scale 0 and would hang in the sky without this.
            body->SetGravityScale(kPickupGravity);
            body->SetVelocity({});
        }
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            FighterParts& f = fighters[i];
            // Only the horizontal speed is replaced, so the current velocity is read first to
            // carry the vertical part over. The capsule's own contacts decide whether the fighter
            // is grounded, not the feet probe.
            engine::Vec2 v = f.body->velocity();
            b2Vec2 next = f.walk.Next(f.object->transform().position().x, {v.x, v.y},
                                      f.shape->IsTouchingLayers(ground), step, static_cast<int>(i));
            f.body->SetVelocity({next.x, next.y});
        }
    }

    void Step() {
        Drive();
        // Calls the physics system directly, which leaves the other passes of an engine frame out
        // of the measurement.
        world.OnPhysicsStep(kStep);
    }

    // An average over every step so far, warm-up included, as both counts start with the arena. At
    // least one step must have run, or this divides by zero.
    double HeardPerStep() const {
        long heard = 0;
        for (auto* f : engine.FindObjectsOfType<FighterEars>()) heard += f->heard;
        return static_cast<double>(heard) / static_cast<double>(step);
    }
};

// The world's step as the frame loop runs it: sync from transforms, Box2D, write back,
// contacts to components.
void BM_PhysicsStep_Engine(benchmark::State& state) {
    SetUpLayers();
    {
        // The inner scope destroys the arena before the layer table is reset, so the objects never
        // outlive the settings they were built with.
        EngineArena arena;
        for (int i = 0; i < kWarmUpSteps; ++i) arena.Step();
        for (auto _ : state) arena.Step();
        state.counters["fighterHooksPerStep"] = arena.HeardPerStep();
    }
    engine::Layers::ResetToDefaults();
}
BENCHMARK(BM_PhysicsStep_Engine);

// For reference: a whole engine frame holding exactly one such step (the frame loop's own
// passes over every component included).
void BM_PhysicsFrame_Engine(benchmark::State& state) {
    SetUpLayers();
    {
        EngineArena arena;
        for (int i = 0; i < kWarmUpSteps; ++i) {
            // Driven by hand, since Tick knows nothing of the arena's rules.
            arena.Drive();
            arena.engine.Tick(kStep);
        }
        for (auto _ : state) {
            arena.Drive();
            arena.engine.Tick(kStep);
        }
    }
    engine::Layers::ResetToDefaults();
}
BENCHMARK(BM_PhysicsFrame_Engine);

// ------------------------------------------------------------------------------------------
// Bare Box2D, same bodies and rules

constexpr uint16 Bit(int layer) {
    // Layer 9 becomes 512. A layer has to lie between 0 and 15 to keep its bit in 16 bits.
    return static_cast<uint16>(1u << layer);
}

// Box2D calls these from inside its step, while the world is locked, so a new contact is only
// noted down here. BareArena::Step goes through the pairs once the world's step has returned.
class Listener final : public b2ContactListener {
public:
    void BeginContact(b2Contact* c) override {
        ++events;
        begun.push_back({c->GetFixtureA(), c->GetFixtureB()});
    }
    void EndContact(b2Contact*) override { ++events; }
    std::vector<std::pair<b2Fixture*, b2Fixture*>> begun;
    long events = 0;
};

struct BareArena {
    b2World world{b2Vec2(0.0f, -9.81f)};
    Listener listener;
    std::vector<b2Body*> fighters;
    std::vector<b2Fixture*> capsules;  // the box part of each fighter's capsule
    std::vector<b2Body*> pickups;
    std::array<Walk, 4> walks{};
    int step = 0;

    // The mask is read from the layer table at the moment of the call, so SetUpLayers has to come
    // first and later changes do not reach fixtures already made.
    static b2Filter Filter(int layer) {
        b2Filter f;
        f.categoryBits = Bit(layer);
        f.maskBits = engine::Layers::CollisionMask(layer);
        return f;
    }

    // Takes only the size from `r`; the place comes from `center`, relative to the body. Box2D
    // wants half sizes and copies the shape, so the local one may go out of scope. Sensors get
    // density 0 and add nothing to the body's mass.
    static b2Fixture* AddBox(b2Body* body, const Rect& r, b2Vec2 center, bool sensor, int layer) {
        b2PolygonShape box;
        box.SetAsBox(r.w * 0.5f, r.h * 0.5f, center, 0.0f);
        b2FixtureDef def;
        def.shape = &box;
        def.isSensor = sensor;
        def.density = sensor ? 0.0f : 1.0f;
        def.filter = Filter(layer);
        return body->CreateFixture(&def);
    }

    BareArena() {
        world.SetContactListener(&listener);
        for (const Rect& r : kGround) {
            b2BodyDef def;
            def.position.Set(r.x, r.y);
            b2Body* body = world.CreateBody(&def);
            // The 1 marks this fixture as ground, and Step looks for it when a pickup touches
            // something. A body is static unless its definition says otherwise, so no type is set.
            AddBox(body, r, {0, 0}, false, kGroundLayer)->GetUserData().pointer = 1;
        }
        for (int i = 0; i < 4; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.position.Set(kFighterX[static_cast<std::size_t>(i)], 1.0f);
            b2Body* body = world.CreateBody(&def);
            // A width of 0.6 gives radius 0.3, and half the height less the radius puts the
            // circles' centres 0.5 above and below the middle. Their outer edges then lie at 0.8,
            // and a box 1.0 high fills the space between.
            float radius = kCapsuleWidth * 0.5f;
            float reach = kCapsuleHeight * 0.5f - radius;
            for (float end : {reach, -reach}) {
                b2CircleShape circle;
                circle.m_p.Set(0.0f, end);
                circle.m_radius = radius;
                b2FixtureDef fd;
                fd.shape = &circle;
                fd.density = 1.0f;
                fd.friction = 0.0f;
                fd.filter = Filter(kFighterLayer);
                body->CreateFixture(&fd);
            }
            b2Fixture* middle =
                AddBox(body, {0, 0, kCapsuleWidth, 2.0f * reach}, {0, 0}, false, kFighterLayer);
            middle->SetFriction(0.0f);
            AddBox(body, kFeetProbe, {kFeetProbe.x, kFeetProbe.y}, true, kFighterLayer);
            AddBox(body, kFrontProbe, {kFrontProbe.x, kFrontProbe.y}, true, kFighterLayer);
            // Density has given the body a mass that follows from its shapes' areas; this sets it
            // to 1 and keeps the centre and inertia. It comes after the fixtures because adding
            // one with density works the mass out anew and would undo it.
            b2MassData mass;
            body->GetMassData(&mass);
            mass.mass = 1.0f;
            body->SetMassData(&mass);
            fighters.push_back(body);
            capsules.push_back(middle);
        }
        for (int i = 0; i < kPickups; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(PickupX(i), PickupY(i));
            def.gravityScale = kPickupGravity;
            b2Body* body = world.CreateBody(&def);
            AddBox(body, {0, 0, kPickupWidth, kPickupHeight}, {0, 0}, true, kItemLayer);
            // Box2D 2.4 leaves a body of sensors massless, and gravity moves nothing massless.
            b2MassData mass{1.0f, {0.0f, 0.0f}, 0.0f};
            body->SetMassData(&mass);
            pickups.push_back(body);
        }
    }

    // True when a solid fixture of this body touches ground, on whichever side, so leaning against
    // a platform's edge counts as well. The contacts are those of the last world step.
    bool Grounded(const b2Body* body) const {
        for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            const b2Contact* c = e->contact;
            // Box2D lists a contact as soon as the bounding boxes overlap, so being in the list
            // does not yet mean touching.
            if (!c->IsTouching()) continue;
            const b2Fixture* a = c->GetFixtureA();
            const b2Fixture* b = c->GetFixtureB();
            // The body can be on either side of the contact, so both sides are sorted out before
            // the test.
            const b2Fixture* other = a->GetBody() == body ? b : a;
            const b2Fixture* mine = a->GetBody() == body ? a : b;
            if (!mine->IsSensor() && other->GetFilterData().categoryBits == Bit(kGroundLayer)) {
                return true;
            }
        }
        return false;
    }

    // Keeps the order of the engine version: count, respawn, steer the fighters, step the world,
    // then stop the pickups that landed.
    void Step() {
        ++step;
        if (step % kRespawnEvery == 0) {
            int i = (step / kRespawnEvery) % kPickups;
            b2Body* body = pickups[static_cast<std::size_t>(i)];
            body->SetTransform({PickupX(i), PickupY(i)}, 0.0f);
            body->SetGravityScale(kPickupGravity);
            body->SetLinearVelocity({0.0f, 0.0f});
            // A pickup at rest falls asleep, and neither moving it nor giving it zero speed wakes
            // it; asleep, it would stay in the sky.
            body->SetAwake(true);
        }
        for (std::size_t i = 0; i < fighters.size(); ++i) {
            b2Body* body = fighters[i];
            body->SetLinearVelocity(walks[i].Next(body->GetPosition().x, body->GetLinearVelocity(),
                                                  Grounded(body), step, static_cast<int>(i)));
        }
        // Leaves only the contacts that begin in this step, so a respawned pickup is not stopped
        // again by an old landing.
        listener.begun.clear();
        // Eight velocity and three position iterations.
        world.Step(kStep, 8, 3);
        for (auto [a, b] : listener.begun) {
            // A pickup comes to rest on the ground it touches.
            b2Fixture* item = a->GetFilterData().categoryBits == Bit(kItemLayer) ? a : b;
            b2Fixture* other = item == a ? b : a;
            // When neither side is an item, the choice above falls on `b`, and this test drops the
            // pair.
            if (item->GetFilterData().categoryBits != Bit(kItemLayer)) continue;
            // Touching a fighter does not stop a pickup, only marked ground does.
            if (other->GetUserData().pointer != 1) continue;
            item->GetBody()->SetGravityScale(0.0f);
            item->GetBody()->SetLinearVelocity({0.0f, 0.0f});
        }
    }
};

void BM_PhysicsStep_Box2D(benchmark::State& state) {
    SetUpLayers();
    {
        BareArena arena;
        for (int i = 0; i < kWarmUpSteps; ++i) arena.Step();
        for (auto _ : state) arena.Step();
        // Counts the begins and ends of all contacts in the world, warm-up included, so it is not
        // the same measure as the engine version's fighterHooksPerStep.
        state.counters["eventsPerStep"] =
            static_cast<double>(arena.listener.events) / static_cast<double>(arena.step);
    }
    engine::Layers::ResetToDefaults();
}
BENCHMARK(BM_PhysicsStep_Box2D);

}  // namespace
