/*
 * Drives a real engine in fixed steps and checks which contact hooks reach which object, how often
 * and in what order. Tests build a scene, attach listeners that write into one shared log, step,
 * then compare the log's text entries. Because entries pile up from the start of a test, the log
 * is cleared before a phase whose counts should stand alone. Scenes rely on the fixture's floor
 * having its top at y = 0, so a unit box rests at y = 0.5.
 */
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, SolidContactBeginsStaysAndEndsOnBothSides) {
    GameObject& ground = Ground();
    Listen(ground);
    GameObject& box = Body("box", {0.0f, 0.6f});
    ContactLog& boxLog = Listen(box);

    // The box is 1 high and centred at 0.6, so its underside starts 0.1 above the floor; 20 steps
    // give it 0.4 s to land.
    Step(20);  // falls 0.1 and lands
    EXPECT_EQ(Count("box begin Ground"), 1);
    EXPECT_EQ(Count("Ground begin box"), 1);
    EXPECT_TRUE(boxLog.last.other->CompareTag("Ground"));
    EXPECT_EQ(boxLog.last.collider, box.GetComponent<BoxCollider2D>());
    EXPECT_EQ(boxLog.last.otherCollider, ground.GetComponent<BoxCollider2D>());
    EXPECT_NEAR(boxLog.last.normal.y, 1.0f, 1e-3f);  // the ground pushes the box up
    EXPECT_NEAR(boxLog.last.point.y, 0.0f, 0.02f);

    log.clear();
    Step(3);
    EXPECT_EQ(Count("box stay Ground"), 3);
    EXPECT_EQ(Count("Ground stay box"), 3);
    // Three steps times two listeners makes six entries, so the total also rules out a stray begin
    // or end among the stays.
    EXPECT_EQ(log.size(), 6u);

    log.clear();
    box.transform().SetPosition({0.0f, 5.0f});
    // The second step would expose a repeated end or a stay that outlives the contact.
    Step(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(Count("Ground end box"), 1);
    EXPECT_EQ(Count("box end Ground"), 1);
}

TEST_F(ContactTest, TriggerSensesWithoutPushing) {
    GameObject& ground = Ground();
    Listen(ground);
    GameObject& pickup = Body("pickup", {0.0f, 0.6f}, {0.5f, 0.5f});
    pickup.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    Listen(pickup);

    // One second is enough to pass right through: the floor's underside is at -1, and below a
    // centre of -1.5 the pickup's top is under -1.25, so the end must have come too.
    Step(50);
    EXPECT_LT(pickup.transform().position().y, -1.5f);  // fell through the floor
    EXPECT_EQ(Count("pickup trigger-begin Ground"), 1);
    EXPECT_EQ(Count("Ground trigger-begin pickup"), 1);
    EXPECT_GT(Count("pickup trigger-stay Ground"), 0);
    EXPECT_EQ(Count("pickup trigger-end Ground"), 1);
    EXPECT_EQ(Count("pickup begin Ground"), 0);
}

TEST_F(ContactTest, ABeginWhoseObjectIsBeingDestroyedIsNeverDelivered) {
    Listen(Ground());
    GameObject& box = Body("box", {0.0f, 0.5f});  // touching from the start
    Listen(box);
    // Destroyed before the first step, while the shapes already touch, so neither side may hear a
    // begin, not even the floor that survives.
    engine.Destroy(box);
    Step(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(ContactTest, DestroyingATouchingObjectEndsTheContactForTheOtherSideOnly) {
    Listen(Ground());
    GameObject& box = Body("box", {0.0f, 0.5f});
    Listen(box);
    Step(1);
    ASSERT_EQ(Count("Ground begin box"), 1);

    log.clear();
    engine.Destroy(box);
    Step(1);
    // Comparing the whole log, not a count, also proves that the destroyed box hears nothing.
    EXPECT_EQ(log, std::vector<std::string>{"Ground end box"});
}

TEST_F(ContactTest, DisablingATouchingShapeEndsTheContactForBothSides) {
    Listen(Ground());
    GameObject& box = Body("box", {0.0f, 0.5f});
    Listen(box);
    Step(1);

    log.clear();
    // The ends are expected inside this call, since both are counted before the next step.
    box.GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Count("Ground end box"), 1);
    EXPECT_EQ(Count("box end Ground"), 1);
    Step(5);
    EXPECT_EQ(log.size(), 2u);  // the box now falls through without touching

    // The box has been falling for five steps, so both its place and its speed are reset;
    // otherwise it would not be resting on the floor when the shape returns.
    box.transform().SetPosition({0.0f, 0.5f});
    box.GetComponent<Rigidbody2D>()->SetVelocity({});
    box.GetComponent<BoxCollider2D>()->SetEnabled(true);
    Step(1);
    EXPECT_EQ(Count("box begin Ground"), 1);
}

TEST_F(ContactTest, DeactivatedObjectLeavesTheWorldAndComesBack) {
    Listen(Ground());
    GameObject& box = Body("box", {0.0f, 2.0f});
    Listen(box);
    Step(1);
    // Taken after a step, so the box is already falling when it is deactivated; the exact
    // comparison below then allows no drift at all.
    float heldAt = box.transform().position().y;

    box.SetActive(false);
    Step(10);
    EXPECT_EQ(box.transform().position().y, heldAt);  // no gravity while away
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, heldAt}, 0.1f), nullptr);

    box.transform().SetPosition({0.0f, 0.5f});  // moved while away: comes back there
    box.SetActive(true);
    Step(1);
    EXPECT_EQ(Count("box begin Ground"), 1);
    EXPECT_EQ(Count("Ground begin box"), 1);

    log.clear();
    box.SetActive(false);  // leaving while touching: only the one still here hears of it
    EXPECT_EQ(log, std::vector<std::string>{"Ground end box"});
}

// Reacts to the first thing entering it by disabling that shape, deactivating one other
// visitor, destroying the last and spawning a new one — all from inside a contact hook.
class Meddler : public Component {
public:
    void OnTriggerBegin(const Contact& c) override {
        if (done_) return;
        // Set before anything is changed, because the new object enters the zone as well and would
        // otherwise start a second round of changes.
        done_ = true;
        c.otherCollider->SetEnabled(false);
        bool deactivated = false;
        for (const char* name : {"a", "b", "c"}) {
            GameObject* go = engine().Find(name);
            // The visitor being reported is skipped, so the other two get one treatment each: if
            // "a" came first, "b" is deactivated and "c" destroyed.
            if (!go || go == c.other) continue;
            if (deactivated) {
                engine().Destroy(*go);
            } else {
                go->SetActive(false);
                deactivated = true;
            }
        }
        // Like the zone, this object is given no position, so the two overlap; without gravity it
        // stays there for the later steps.
        GameObject& late = engine().CreateObject("late");
        late.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
        late.AddComponent<BoxCollider2D>();
    }

private:
    bool done_ = false;
};

TEST_F(ContactTest, HooksMayChangeTheWorldWhileContactsAreDelivered) {
    GameObject& zone = engine.CreateObject("zone");
    zone.AddComponent<BoxCollider2D>().SetSize({4.0f, 4.0f});
    zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
    // Only the zone listens, so each entry in this test begins with "zone".
    Listen(zone);
    zone.AddComponent<Meddler>();
    for (const char* name : {"a", "b", "c"}) {
        Body(name, {0.0f, 0.0f}).GetComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    }

    Step(1);
    // Three visitors overlap the zone, yet two entries are expected: the first visitor's begin and
    // the end caused by disabling its shape. The begins of the other two must be dropped, as one
    // is inactive and one destroyed by then.
    ASSERT_EQ(log.size(), 2u);
    // Which visitor comes first is left open, so its name is cut out of the entry and reused.
    std::string first = log[0].substr(std::string("zone trigger-begin ").size());
    EXPECT_EQ(log[1], "zone trigger-end " + first);

    log.clear();
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"zone trigger-begin late", "zone trigger-stay late"}));
}

TEST_F(ContactTest, CapsuleMadeOfSeveralShapesTouchesAsOne) {
    Ground();
    GameObject& capsule = engine.CreateObject("capsule");
    capsule.transform().SetPosition({0.0f, 0.5f});
    capsule.AddComponent<Rigidbody2D>();
    auto& shape = capsule.AddComponent<CapsuleCollider2D>();
    shape.SetVertical(false);  // lying down: both ends and the middle rest on the floor
    shape.SetSize({3.0f, 1.0f});
    Listen(capsule);

    Step(5);
    EXPECT_EQ(Count("capsule begin Ground"), 1);
    // The first of the five steps gives the begin and the other four a stay each; reporting per
    // inner shape would give higher counts.
    EXPECT_EQ(Count("capsule stay Ground"), 4);
    capsule.transform().SetPosition({0.0f, 5.0f});
    Step(1);
    EXPECT_EQ(Count("capsule end Ground"), 1);
}

TEST_F(ContactTest, StaysComeInTheOrderThePairsFormed) {
    Listen(Ground());
    // Creation order and landing order are opposed on purpose, so a log sorted by creation would
    // fail here.
    Body("late", {3.0f, 2.0f});  // made first, lands second
    Body("early", {-3.0f, 0.5f});
    Step(60);
    log.clear();
    Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"Ground stay early", "Ground stay late",
                                             "Ground stay early", "Ground stay late"}));
}

}  // namespace
}  // namespace physics_test
