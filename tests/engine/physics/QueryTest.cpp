/*
 * Checks what overlap queries find, how layers filter them, and how layer names and the collision
 * matrix behave. Most query tests place shapes and ask at once, without stepping, so results must
 * reflect the scene as it stands; touching state and collisions are checked after steps. Expected
 * lists are compared in order, which makes the order of hits part of what is tested.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using QueryTest = PhysicsTest;

// Keeps the order of the hits, so comparing the names also compares the order.
std::vector<std::string> Names(const std::vector<Collider*>& hits) {
    std::vector<std::string> names;
    for (Collider* c : hits) names.push_back(c->gameObject().name);
    return names;
}

// There is no rigid body, so a rock stays where it is put.
GameObject& Rock(Engine& engine, const std::string& name, Vec2 at, int layer) {
    GameObject& go = engine.CreateObject(name);
    go.layer = layer;
    go.transform().SetPosition(at);
    go.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    return go;
}

TEST_F(QueryTest, OverlapQueriesFilterByLayerCountAndKeepCreationOrder) {
    Layers::SetName(8, "Player");
    Layers::SetName(9, "Ground");
    // The order of creation matches neither x nor distance from the origin, so sorting by either
    // would be noticed. "far" at x = 9 lies outside both query shapes, which reach to 3.
    Rock(engine, "p1", {2.0f, 0.0f}, 8);
    Rock(engine, "g1", {-1.0f, 0.0f}, 9);
    Rock(engine, "p2", {-2.0f, 0.0f}, 8);
    Rock(engine, "g2", {1.0f, 0.0f}, 9);
    Rock(engine, "far", {9.0f, 0.0f}, 8);

    struct Case {
        LayerMask mask;
        int maxCount;
        std::vector<std::string> expected;
    };
    // A count of -1 means no limit and 0 gives nothing. The limit applies after the layer filter:
    // the mask for "Ground" with a limit of 1 gives "g1", although "p1" was made earlier.
    const Case cases[] = {
        {LayerMask::All(), -1, {"p1", "g1", "p2", "g2"}},
        {LayerMask::GetMask({"Player"}), -1, {"p1", "p2"}},
        {LayerMask::GetMask({"Ground", "Player"}), 3, {"p1", "g1", "p2"}},
        {LayerMask::GetMask({"Ground"}), 1, {"g1"}},
        {LayerMask::All(), 0, {}},
        {LayerMask::None(), -1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 3.0f, c.mask, c.maxCount)),
                  c.expected)
            << "mask " << c.mask.value() << " max " << c.maxCount;
        EXPECT_EQ(
            Names(Physics2D::OverlapBoxAll({0.0f, 0.0f}, {6.0f, 1.0f}, 0.0f, c.mask, c.maxCount)),
            c.expected);
    }
    // The single-result form is expected to give the earliest created match, not the nearest; "g1"
    // and "g2" are equally far away.
    Collider* first = Physics2D::OverlapCircle({0.0f, 0.0f}, 3.0f, LayerMask::GetMask({"Ground"}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "g1");
    EXPECT_EQ(Physics2D::OverlapBox({5.0f, 5.0f}, {1.0f, 1.0f}), nullptr);
}

TEST_F(QueryTest, QueriesTestTheOutlineNotItsBoundingBox) {
    GameObject& ball = engine.CreateObject("ball");
    ball.AddComponent<CircleCollider2D>().SetRadius(1.0f);
    GameObject& diamond = engine.CreateObject("diamond");
    diamond.transform().SetPosition({10.0f, 0.0f});
    diamond.transform().SetRotation(45.0f);
    diamond.AddComponent<BoxCollider2D>().SetSize({2.0f, 2.0f});
    Ground();

    struct Case {
        Vec2 center;
        bool box;
        std::string expected;  // empty: nothing
    };
    // Box queries are 0.2 wide, so the one at (0.9, 0.9) comes nearest the ball at (0.8, 0.8),
    // about 1.13 from its centre and outside radius 1. The one at (0.6, 0.6) reaches (0.5, 0.5),
    // about 0.71 away, and hits. The point (11.1, 1.1) is inside the diamond's bounding box, but
    // its offsets add up to 2.2, past the 1.41 where the edge runs.
    const Case cases[] = {
        {{0.9f, 0.9f}, true, ""},  // in the circle's corner of its box, not in it
        {{0.6f, 0.6f}, true, "ball"},      {{11.1f, 1.1f}, false, ""},  // beside the diamond's edge
        {{11.3f, 0.0f}, false, "diamond"},                              // its tip reaches 11.41
        {{3.0f, 0.15f}, false, ""},  // a radius-0.1 circle 0.05 above the floor
        {{3.0f, 0.09f}, false, "Ground"},
    };
    for (const Case& c : cases) {
        Collider* hit = c.box ? Physics2D::OverlapBox(c.center, {0.2f, 0.2f})
                              : Physics2D::OverlapCircle(c.center, 0.1f);
        EXPECT_EQ(hit ? hit->gameObject().name : "", c.expected) << c.center.x << "," << c.center.y;
    }
}

TEST_F(QueryTest, TriggersCountUnlessSwitchedOffAndTheDyingNever) {
    GameObject& zone = engine.CreateObject("zone");
    zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    GameObject& rock = Rock(engine, "rock", {0.0f, 0.0f}, 0);

    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.1f)),
              (std::vector<std::string>{"zone", "rock"}));
    // The zone stays in place and overlaps the circle until the end, so from here it is this
    // setting alone that hides it.
    world.SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.1f)),
              std::vector<std::string>{"rock"});
    engine.Destroy(rock);  // gone for queries at once, though freed at the end of the frame
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.0f, 0.0f}, 0.1f).empty());
}

TEST_F(QueryTest, IsTouchingLayersReflectsTheLastStep) {
    Layers::SetName(9, "Ground");
    Layers::SetName(8, "Player");
    Ground().layer = 9;
    GameObject& fighter = engine.CreateObject("fighter");
    fighter.layer = 8;
    fighter.transform().SetPosition({0.0f, 1.0f});
    // Keeps the capsule upright, so it lands on its lower end instead of tipping over.
    fighter.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
    auto& body = fighter.AddComponent<CapsuleCollider2D>();
    body.SetSize({0.5f, 1.6f});
    const LayerMask ground = LayerMask::GetMask({"Ground"});

    // The capsule's lower end starts at 1.0 - 0.8 = 0.2, so nothing touches yet; 30 steps then
    // give it 0.6 s to land.
    EXPECT_FALSE(body.IsTouchingLayers(ground));
    Step(30);
    EXPECT_TRUE(body.IsTouchingLayers(ground));
    EXPECT_TRUE(body.IsTouchingLayers());
    // The capsule is on this layer itself, so this shows that it does not count as touching
    // itself.
    EXPECT_FALSE(body.IsTouchingLayers(LayerMask::GetMask({"Player"})));
    fighter.GetComponent<Rigidbody2D>()->SetVelocity({0.0f, 10.0f});
    // Three steps at a speed of 10 lift it by roughly half a unit, well clear of the floor.
    Step(3);
    EXPECT_FALSE(body.IsTouchingLayers(ground));
}

TEST_F(QueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(16), "");
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Player"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);

    Layers::SetName(8, "Player");
    Layers::SetName(16, "Nowhere");  // refused
    // A name that no layer has adds no bit: "Nowhere" was refused above, so only bits 8 and 4
    // remain.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Water", "Nowhere"}).value(), (1u << 8) | (1u << 4));
    Layers::ResetToDefaults();
    EXPECT_EQ(Layers::NameToLayer("Player"), -1);
}

TEST_F(QueryTest, TheCollisionMatrixAndTheObjectsLayerDecideWhatCollides) {
    Ground();  // layer 0
    Layers::SetCollision(8, 0, false);
    GameObject& ghost = Body("ghost", {-5.0f, 0.6f});
    // Set after the collider was added but before the first step, so the layer has to be read from
    // the object and not fixed when the shape is made.
    ghost.layer = 8;
    GameObject& lander = Body("lander", {0.0f, 0.6f});
    GameObject& sitter = Body("sitter", {5.0f, 0.6f});
    Step(25);
    EXPECT_LT(ghost.transform().position().y, 0.0f);
    EXPECT_NEAR(lander.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(sitter.transform().position().y, 0.5f, 0.02f);

    // Both boxes are resting on the floor here, so the new rules have to reach contacts that
    // already exist, not only those still to form.
    lander.layer = 8;                   // moved to a layer the floor ignores
    Layers::SetCollision(0, 0, false);  // and the floor now ignores its own layer too
    Step(25);
    EXPECT_LT(lander.transform().position().y, 0.0f);
    EXPECT_LT(sitter.transform().position().y, 0.0f);
}

}  // namespace
}  // namespace physics_test
