/*
 * Checks that transforms and physics bodies stay in agreement, whichever side moves. Tests build
 * objects with bodies and colliders, change a transform, shape or component, and run fixed steps;
 * a change made between steps takes effect in the next one. Falling bodies write their position
 * back to the transform, while a transform set by hand, or carried by its parent, takes the body
 * with it. Contact events are gathered as lines of text in a log, which shows whether a change
 * broke a contact or kept it.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using BodyTest = PhysicsTest;

TEST_F(BodyTest, GravityScaleSetsHowFastTheTransformFalls) {
    const float scales[] = {0.0f, 0.1f, 1.0f, 2.0f};
    const char* names[] = {"still", "drifting", "normal", "heavy"};
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 4; ++i) {
        // Bodies stand 3 units apart so that they fall side by side without touching.
        bodies.push_back(&Body(names[i], {3.0f * static_cast<float>(i), 10.0f}));
        bodies.back()->GetComponent<Rigidbody2D>()->SetGravityScale(scales[i]);
    }
    const int steps = 50;
    Step(steps);
    // Speed is raised before the position moves, so step k falls k times g dt squared and n steps
    // add up to n(n+1)/2 of them, 1275 for 50 steps. The textbook half g t squared would come out
    // slightly too small.
    for (int i = 0; i < 4; ++i) {
        // What a fixed-step integrator gives after n steps of v += g dt, y += v dt.
        float drop = 9.81f * scales[i] * kStep * kStep * steps * (steps + 1) / 2.0f;
        EXPECT_NEAR(bodies[i]->transform().position().y, 10.0f - drop, 1e-3f) << scales[i];
        EXPECT_EQ(bodies[i]->transform().position().x, 3.0f * static_cast<float>(i));
    }
}

TEST_F(BodyTest, FrozenRotationKeepsAFighterUprightOnALedge) {
    auto dropOverEdge = [&](const std::string& name, float x, bool freeze) -> GameObject& {
        GameObject& ledge = engine.CreateObject(name + "-ledge");
        // Centre and size put the ledge's right edge at x and its top at y = 0, so the body's
        // middle at x + 0.3 has nothing beneath it.
        ledge.transform().SetPosition({x - 2.5f, -0.5f});
        ledge.AddComponent<BoxCollider2D>().SetSize({5.0f, 1.0f});
        GameObject& body = Body(name, {x + 0.3f, 0.6f});  // its middle hangs past the edge
        body.GetComponent<Rigidbody2D>()->SetFreezeRotation(freeze);
        return body;
    };
    GameObject& loose = dropOverEdge("loose", 0.0f, false);
    GameObject& fighter = dropOverEdge("fighter", 20.0f, true);
    // Given a spin on purpose: frozen rotation must cancel this as well as the tipping at the
    // edge.
    fighter.GetComponent<Rigidbody2D>()->SetAngularVelocity(90.0f);
    Step(50);
    EXPECT_GT(std::fabs(loose.transform().rotation()), 10.0f);
    EXPECT_EQ(fighter.transform().rotation(), 0.0f);
    EXPECT_NEAR(fighter.transform().position().y, 0.5f, 0.02f);  // stands on the corner
}

TEST_F(BodyTest, ATeleportedTransformTakesTheBodyAlong) {
    Ground();
    GameObject& box = Body("box", {0.0f, 0.5f});
    Step(5);
    box.transform().SetPosition({5.0f, 3.0f});
    Step(1);
    auto* body = box.GetComponent<Rigidbody2D>();
    EXPECT_NEAR(body->position().x, 5.0f, 1e-4f);
    // Looser than the check on x, because the same step also lets the box fall a little from its
    // new place.
    EXPECT_NEAR(body->position().y, 3.0f, 0.01f);
    Step(10);
    EXPECT_LT(box.transform().position().y, 2.9f);  // and falls from there
    EXPECT_NEAR(box.transform().position().x, 5.0f, 1e-4f);
}

TEST_F(BodyTest, ABodyFollowsATransformMovedEveryFrame) {
    GameObject& zone = engine.CreateObject("zone");
    zone.transform().SetPosition({-3.5f, 0.0f});
    zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    Listen(zone);
    GameObject& mover = Body("mover", {-6.0f, 0.0f}, {0.5f, 0.5f});
    mover.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);

    // What a tween does: set the position before each frame and let the frame run.
    for (int frame = 1; frame <= 40; ++frame) {
        // The mover goes from x = -5.9 to -2.0 and crosses the zone at -3.5 once, so one begin and
        // one end are expected.
        float x = -6.0f + 0.1f * static_cast<float>(frame);
        mover.transform().SetPosition({x, 0.0f});
        Step(1);
        ASSERT_FLOAT_EQ(mover.transform().position().x, x) << "frame " << frame;
        // The body must be at the new position within the same step, not one frame behind, and the
        // step must not push the transform off it.
        ASSERT_FLOAT_EQ(mover.GetComponent<Rigidbody2D>()->position().x, x) << "frame " << frame;
    }
    EXPECT_EQ(Count("zone trigger-begin mover"), 1);
    EXPECT_EQ(Count("zone trigger-end mover"), 1);
}

TEST_F(BodyTest, AMovingParentCarriesAChildBody) {
    GameObject& carrier = engine.CreateObject("carrier");
    GameObject& rider = engine.CreateObject("rider", &carrier.transform());
    rider.transform().SetLocalPosition({1.0f, 0.0f});
    rider.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
    rider.AddComponent<CircleCollider2D>();
    Step(1);
    carrier.transform().SetPosition({10.0f, 2.0f});
    Step(1);
    // The carrier at 10,2 plus the rider's local offset 1,0 makes 11,2; the offset itself must
    // come through unchanged.
    EXPECT_NEAR(rider.GetComponent<Rigidbody2D>()->position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(rider.GetComponent<Rigidbody2D>()->position().y, 2.0f, 1e-4f);
    EXPECT_NEAR(rider.transform().localPosition().x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, AChildColliderRidesItsParentsBodyWhereverTheChildSits) {
    GameObject& fighter = Body("fighter", {0.0f, 5.0f});
    GameObject& probe = engine.CreateObject("probe", &fighter.transform());
    probe.transform().SetLocalPosition({0.8f, 0.0f});
    auto& probeShape = probe.AddComponent<BoxCollider2D>();
    probeShape.SetSize({0.2f, 0.2f});
    probeShape.SetIsTrigger(true);
    // The probe has no Rigidbody2D of its own, so its collider attaches to the one on its parent.
    EXPECT_EQ(probeShape.attachedRigidbody(), fighter.GetComponent<Rigidbody2D>());

    Step(10);  // the fighter falls and the probe with it
    Vec2 at = fighter.transform().position();
    EXPECT_LT(at.y, 4.9f);
    EXPECT_TRUE(probeShape.OverlapPoint(at + Vec2{0.8f, 0.0f}));

    probe.transform().SetLocalPosition({0.0f, -0.8f});  // moved on the fighter
    Step(1);
    // Read again after every step, because the fighter keeps falling and the probe's place is
    // relative to it.
    at = fighter.transform().position();
    EXPECT_TRUE(probeShape.OverlapPoint(at + Vec2{0.0f, -0.8f}));

    probe.transform().SetLocalPosition({0.8f, 0.0f});
    // A negative x scale mirrors the child's offset, so the probe at 0.8 moves to -0.8 and the old
    // side must be empty.
    fighter.transform().SetLocalScale({-1.0f, 1.0f});  // turned to face left
    Step(1);
    at = fighter.transform().position();
    EXPECT_TRUE(probeShape.OverlapPoint(at + Vec2{-0.8f, 0.0f}));
    EXPECT_FALSE(probeShape.OverlapPoint(at + Vec2{0.8f, 0.0f}));
}

TEST_F(BodyTest, ScalingOrResizingAShapeKeepsItsContacts) {
    GameObject& zone = engine.CreateObject("zone");
    zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    GameObject& item = Body("item", {0.0f, 0.0f}, {0.2f, 0.64f});
    item.GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    Listen(item);
    Step(1);
    auto& shape = *item.GetComponent<BoxCollider2D>();
    // The item is 0.64 high and centred on 0, so it reaches only to 0.32; scaled by 1.7 it reaches
    // 0.544 and covers the point.
    EXPECT_FALSE(shape.OverlapPoint({0.0f, 0.5f}));

    // Drops the first contact's begin event. If scaling or resizing rebuilt the contact, an end or
    // a new begin would now appear between the two stays.
    log.clear();
    item.transform().SetLocalScale({1.7f, 1.7f});
    Step(1);
    EXPECT_TRUE(shape.OverlapPoint({0.0f, 0.5f}));  // 0.64 * 1.7 reaches past 0.5
    shape.SetSize({0.2f, 1.4f});
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"item trigger-stay zone", "item trigger-stay zone"}));

    // Moves the shape away from the zone while the object stays put, so this time the contact
    // really must end.
    shape.SetOffset({5.0f, 0.0f});
    Step(1);
    EXPECT_EQ(Count("item trigger-end zone"), 1);
}

TEST_F(BodyTest, RemovingTheRigidbodyLeavesItsShapeStandingAlone) {
    GameObject& box = Body("box", {0.0f, 5.0f});
    Step(5);
    // Destroys the component alone; the object and its collider remain, and the step below lets
    // the change take effect.
    engine.Destroy(*box.GetComponent<Rigidbody2D>());
    Step(1);
    auto* shape = box.GetComponent<BoxCollider2D>();
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);
    // Taken after the removal, so ten more steps without any change show that gravity no longer
    // moves the box.
    float y = box.transform().position().y;
    Step(10);
    EXPECT_EQ(box.transform().position().y, y);
    // The collider must still be found by queries at the place where it was left, not where the
    // body started.
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, y}, 0.1f), shape);
}

}  // namespace
}  // namespace physics_test
