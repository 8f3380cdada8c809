/*
 * Drives real AI fighters through the physics steps and checks their decisions: turning and
 * jumping at markers, choosing targets, timing attacks, seeking pickups and standing down when
 * paused. Tests usually spawn fighters, force a state or timer by hand, then step until a
 * condition holds or the limit runs out. Long idle or move times keep the AI's own timers from
 * disturbing the case under test. Tests where AI fighters target each other first let the match
 * manager take its roster. Chances are checked by counting over many tries with a fixed random
 * seed.
 */
#include <cmath>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighters/Enemy.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/match/Item.h"
#include "game/scenes/ArenaTemplate.h"
#include "game/scenes/ItemTemplate.h"
#include "tests/game/fighters/FighterFixture.h"

namespace velkarn::test {
namespace {

// Real AI fighters and a real player on the tiny arena, one physics step a frame.
class EnemyTest : public FighterFixture {
protected:
    // Pause and the other settings are global, so they are reset both before and after each test.
    // The seed makes the AI's random choices repeatable.
    EnemyTest() {
        Config::Reset();
        engine::Random::Seed(5);
    }
    ~EnemyTest() override { Config::Reset(); }

    // Builds an enemy from the fighter template with a real `Enemy` component. It is flipped only
    // when its facing differs from the one asked for, and that happens before `InitInfo`, so tests
    // can rely on the facing from the first step.
    Enemy& SpawnEnemy(float x, bool faceRight = false, float y = 0.0f) {
        auto tpl = FighterTemplates::Enemy(
            [](engine::GameObject& root) -> Character& { return root.AddComponent<Enemy>(); });
        auto& e = *engine.Instantiate(*tpl, {x, y}).GetComponent<Enemy>();
        if (e.facingRight != faceRight) e.Flip();
        e.InitInfo("Blue", "Blue", true);
        return e;
    }
    // Sets the fighter walking the way it faces for a long while.
    static void WalkOn(Enemy& e) {
        // The state is forced, and the move time is far longer than any wait here, so the walk
        // ends only because of something the fighter meets or decides.
        e.characterState = CharacterState::Move;
        e.startMove = false;
        e.moveTimeMax = 1000.0f;
    }
    // An AI marker as the arena scan places it: a trigger over the cell whose lower-left
    // corner is (column, 0).
    engine::GameObject& Marker(const char* tag, int column) {
        // The hole template serves for every marker, as only the tag differs. Half a unit is added
        // to centre it: column -6 gives x = -5.5, the middle of the cell from -6 to -5.
        auto& go = engine.Instantiate(*ArenaTemplate::Hole(), {column + 0.5f, 0.0f});
        go.tag = tag;
        return go;
    }
    // The match manager takes up every fighter in the arena as its roster.
    void TakeRoster() { Seconds(0.6f); }
    static float X(const Character& c) { return c.transform().position().x; }
    static float Y(const Character& c) { return c.transform().position().y; }
};

// ---------------------------------------------------------------------------------------------
// Markers and what lies ahead

TEST_F(EnemyTest, AWallOrABackMarkerAheadTurnsTheWalkerBack) {
    // The wall and the marker fill the same cell, from -6 to -5, so one limit on how far the
    // fighter may walk serves both.
    for (const char* ahead : {"Wall", "Back"}) {
        SCOPED_TRACE(ahead);
        engine::GameObject* thing = nullptr;
        if (std::string(ahead) == "Wall") {
            thing = &Block("Wall", {-5.5f, 1.5f}, {1.0f, 3.0f});
        } else {
            Marker("Back", -6);
        }
        Enemy& e = SpawnEnemy(0.0f);
        PhysicsSteps(2);
        WalkOn(e);
        float leftmost = X(e);
        // The wait also records the furthest point left. Reading the position only after the turn
        // could miss an overshoot.
        ASSERT_TRUE(StepsUntil([&] {
            leftmost = std::min(leftmost, X(e));
            return e.facingRight;
        }));
        EXPECT_GT(leftmost, -5.2f) << "turned before it got there";
        // The turn alone proves little; ten steps later the fighter must really be moving right
        // and still be walking.
        PhysicsSteps(10);
        EXPECT_GT(e.rb2D()->velocity().x, 0.0f) << "walks away";
        EXPECT_EQ(e.characterState, CharacterState::Move);
        engine.Destroy(e.gameObject());
        if (thing) engine.Destroy(*thing);
        // `Marker` was called without keeping its result, so the marker is found by tag. It must
        // go before the next round, or it would turn that walker too.
        for (auto* marker : engine.FindObjectsOfType<engine::BoxCollider2D>()) {
            if (marker->gameObject().CompareTag("Back")) engine.Destroy(marker->gameObject());
        }
        PhysicsSteps(1);
    }
}

TEST_F(EnemyTest, AJumpMarkerOrAHoleSeenByTheFrontProbeCarriesTheWalkerOverAGap) {
    // The floor ends at x = -4 and goes on beyond a gap of two and a half units, over a kill
    // zone.
    engine.FindObjectsOfType<engine::BoxCollider2D>().front()->gameObject().SetActive(false);
    // This floor runs from -4 to 14 and the next one from -26.5 to -6.5. The kill zone lies below
    // exactly the gap between them, so a fighter that falls in dies instead of falling on.
    Block("Ground", {5.0f, -0.5f}, {18.0f, 1.0f});
    Block("Ground", {-16.5f, -0.5f}, {20.0f, 1.0f});
    Block("Die", {-5.25f, -3.0f}, {2.5f, 1.0f});
    struct Case {
        const char* tag;
        int column;
    };
    // A "Jump" marker stands on the last cell before the gap; a "Hole" over the gap itself.
    for (Case c : {Case{"Jump", -4}, Case{"Hole", -5}}) {
        SCOPED_TRACE(c.tag);
        // Column -4 covers -4 to -3, the last cell of floor; column -5 covers -5 to -4, the first
        // cell over the gap.
        engine::GameObject& marker = Marker(c.tag, c.column);
        Enemy& e = SpawnEnemy(0.0f);
        PhysicsSteps(2);
        WalkOn(e);
        bool jumped = false;
        ASSERT_TRUE(StepsUntil(
            [&] {
                // Remembers a jump seen at any step, since the wait ends on the ground, when the
                // count may no longer show it.
                jumped = jumped || e.jumpCnt > 0;
                // Death also ends the wait, so a fall is reported by the check on `IsLive` below
                // and not as a timeout.
                return (X(e) < -6.5f && e.IsOnGround()) || !e.IsLive();
            },
            600));
        EXPECT_TRUE(jumped);
        EXPECT_TRUE(e.IsLive()) << "fell into the gap";
        engine.Destroy(e.gameObject());
        engine.Destroy(marker);
        PhysicsSteps(1);
    }
}

TEST_F(EnemyTest, AJumpFallMarkerMakesHalfOfTheStepsBeforeItJumps) {
    Enemy& e = SpawnEnemy(0.0f);
    PhysicsSteps(2);
    int jumps = 0;
    constexpr int kTries = 400;
    // Each try starts from the same point: walking, no jumps counted and the flag set by hand, as
    // if the probe had just seen the marker. One step is then enough for the choice.
    for (int i = 0; i < kTries; ++i) {
        WalkOn(e);
        e.jumpCnt = 0;
        e.hasJumpFallBeforeFace = true;
        PhysicsSteps(1);
        if (e.characterState == CharacterState::StartJump) {
            ++jumps;
            EXPECT_FALSE(e.hasDoubleJump) << "a drop-off jump has no second jump";
        }
        EXPECT_FALSE(e.hasJumpFallBeforeFace) << "the flags are cleared every move step";
    }
    // Allows 150 to 250 jumps around the expected 200. The spread of 400 even choices is about 10,
    // so the margin is wide for chance but still rejects a rate of a third or two thirds.
    EXPECT_NEAR(jumps, kTries / 2, kTries / 8);
}

TEST_F(EnemyTest, AJumpFromTheMarkerGoesOnWithASecondJumpAndAStepUpWithOneOrTwo) {
    struct Case {
        bool doubleJump;
        int jumps;
    };
    // The second argument of `Jump` decides whether a second jump follows in the air; the highest
    // count seen must match it exactly.
    for (Case c : {Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(c.doubleJump);
        Enemy& e = SpawnEnemy(0.0f);
        PhysicsSteps(2);
        WalkOn(e);
        e.Jump(true, c.doubleJump);
        int most = 0;
        float peak = 0.0f;
        ASSERT_TRUE(StepsUntil(
            [&] {
                // The peaks are taken at each step because both values have fallen back by the
                // time the fighter is idle again.
                most = std::max(most, e.jumpCnt);
                peak = std::max(peak, Y(e));
                return e.characterState == CharacterState::Idle;
            },
            600));
        EXPECT_EQ(most, c.jumps);
        EXPECT_GT(peak, 2.0f);
        engine.Destroy(e.gameObject());
        PhysicsSteps(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Attacks

TEST_F(EnemyTest, ACloseTargetIsStruckAtOnceThenEveryAttackRateAfterEachAttackEnds) {
    Player& p = SpawnPlayer(8.0f);
    Enemy& e = SpawnEnemy(0.0f, /*faceRight=*/false);
    e.followPlayer = true;
    // Keeps the enemy standing, so that only the player's move below can bring the two within
    // reach.
    e.idleTimeMax = 1000.0f;
    PhysicsSteps(5);
    EXPECT_FALSE(e.targetAttack);
    // The player appears on the right while the enemy faces left, so a single step has to find the
    // target, turn and start the attack.
    p.transform().SetPosition({2.0f, 0.0f});
    PhysicsSteps(1);
    EXPECT_EQ(e.characterState, CharacterState::Attack) << "at once, and turned to the target";
    EXPECT_TRUE(e.facingRight);
    EXPECT_EQ(e.targetAttack.get(), &p);

    // After the attack ends it stands idle for attackRate of step time, then strikes again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(StepsUntil([&] { return e.characterState == CharacterState::Idle; }));
        // Idle can come before the attack is marked as done. Counting from here measures only the
        // pause between attacks.
        ASSERT_TRUE(StepsUntil([&] { return e.doneAttack; }));
        int idleSteps = 0;
        // Counts whole steps spent idle and stops at the first step in another state, which the
        // next check requires to be an attack.
        ASSERT_TRUE(StepsUntil([&] {
            if (e.characterState != CharacterState::Idle) return true;
            ++idleSteps;
            return false;
        }));
        EXPECT_EQ(e.characterState, CharacterState::Attack);
        // Time is counted in physics steps and not on a clock, so the result is a whole number of
        // steps; the tolerance absorbs that rounding.
        float seconds = static_cast<float>(idleSteps) * engine::Time::fixedDeltaTime();
        EXPECT_NEAR(seconds, e.attackRate, 0.03f) << "round " << round;
    }
}

TEST_F(EnemyTest, AGunHolderShootsAtWhoeverIsInViewAndBareHandsOnlyLook) {
    for (ItemType weapon : {ItemType::Gun, ItemType::None}) {
        SCOPED_TRACE(ToString(weapon));
        // At 4.5 the player is in view but beyond striking reach, so `targetInView` is filled
        // while `targetAttack` stays empty. Whether an attack follows then depends on the weapon
        // alone.
        Player& p = SpawnPlayer(4.5f);
        Enemy& e = SpawnEnemy(0.0f, /*faceRight=*/true);
        e.followPlayer = true;
        e.fakeItem = true;
        if (weapon != ItemType::None) e.TakeWeapon(weapon, 1);
        e.idleTimeMax = 1000.0f;  // stands, so the distance stays
        bool attacked = false;
        for (int i = 0; i < 30; ++i) {
            PhysicsSteps(1);
            // Looks at each step, as an attack could begin and be over before the thirtieth.
            attacked = attacked || e.characterState == CharacterState::Attack;
        }
        EXPECT_EQ(e.targetInView.get(), &p);
        EXPECT_FALSE(e.targetAttack);
        EXPECT_EQ(attacked, weapon == ItemType::Gun);
        engine.Destroy(e.gameObject());
        engine.Destroy(p.gameObject());
        PhysicsSteps(1);
    }
}

TEST_F(EnemyTest, InTheAirThreeAttacksInFourAreHighKicksAndOnTheGroundAlwaysALightAttack) {
    Enemy& e = SpawnEnemy(0.0f);
    PhysicsSteps(2);
    int highKicks = 0;
    constexpr int kTries = 800;
    for (int i = 0; i < kTries; ++i) {
        // Set again for each try because `Attack` replaces the state, and the state it starts from
        // decides which attacks are possible.
        e.characterState = CharacterState::OnJumping;
        e.Attack();
        EXPECT_EQ(e.prevCharState(), CharacterState::OnJumping);
        ASSERT_TRUE(e.characterState == CharacterState::HighAttack ||
                    e.characterState == CharacterState::AirAttack);
        if (e.characterState == CharacterState::HighAttack) ++highKicks;
    }
    // Expects 600 high kicks, give or take 50. Chance alone spreads 800 such tries by about 12, so
    // a rate of one half, 400, would clearly fail.
    EXPECT_NEAR(highKicks, kTries * 3 / 4, kTries / 16);
    for (CharacterState standing : {CharacterState::Idle, CharacterState::Move}) {
        e.characterState = standing;
        e.Attack();
        EXPECT_EQ(e.characterState, CharacterState::Attack);
    }
}

TEST_F(EnemyTest, AfterAnAirKickLandsTheIdleClockStartsPartWay) {
    Enemy& e = SpawnEnemy(0.0f);
    PhysicsSteps(2);
    // The fighter is already standing on the floor, so an air attack counts as landed at the next
    // step.
    e.characterState = CharacterState::AirAttack;
    PhysicsSteps(1);
    EXPECT_EQ(e.characterState, CharacterState::Idle);
    EXPECT_GE(e.idleTimeCnt, 0.5f);
    EXPECT_LE(e.idleTimeCnt, 1.0f);
    // A short idle is over at the next step.
    e.idleTimeMax = 0.3f;
    // The idle clock already stands at 0.5 or more, above the new limit of 0.3, so one step is
    // enough to start walking.
    PhysicsSteps(1);
    EXPECT_EQ(e.characterState, CharacterState::Move);
}

// ---------------------------------------------------------------------------------------------
// Targets

TEST_F(EnemyTest, AnAiFighterIsSetUponByOneAtATimeButThePlayerByAnyNumber) {
    // Two threes far apart; in each, the outer two reach the middle one but not each other.
    Enemy& left = SpawnEnemy(-22.0f, true);
    // Neighbours are 2 apart and the outer two are 4 apart. The trio around the player has the
    // same spacing, so only the kind of target differs.
    Enemy& middle = SpawnEnemy(-20.0f);
    Enemy& right = SpawnEnemy(-18.0f, false);
    Enemy& playerLeft = SpawnEnemy(18.0f, true);
    Player& player = SpawnPlayer(20.0f);
    Enemy& playerRight = SpawnEnemy(22.0f, false);
    for (Enemy* e : {&left, &right, &playerLeft, &playerRight}) e->idleTimeMax = 1000.0f;
    TakeRoster();
    for (int step = 0; step < 30; ++step) {
        PhysicsSteps(1);
        // Adds two comparisons as 0 or 1, giving the number of fighters set on the middle one.
        int onMiddle = (left.targetAttack == &middle) + (right.targetAttack == &middle);
        int onPlayer = (playerLeft.targetAttack == &player) + (playerRight.targetAttack == &player);
        // Checked at each step, so a moment with both attackers, or with none while they swap,
        // fails as well.
        ASSERT_EQ(onMiddle, 1) << "step " << step;
        ASSERT_EQ(onPlayer, 2) << "step " << step;
    }
}

TEST_F(EnemyTest, TheFighterSetOnThePlayerLeavesTheOtherAiFightersAlone) {
    Player& p = SpawnPlayer(12.0f);
    Enemy& chaser = SpawnEnemy(0.0f);
    Enemy& other = SpawnEnemy(1.0f);
    chaser.followPlayer = true;
    chaser.idleTimeMax = other.idleTimeMax = 1000.0f;
    TakeRoster();
    for (int step = 0; step < 50; ++step) {
        PhysicsSteps(1);
        // The other fighter stands only one unit away while the player is 12 away, so nearness
        // alone would pick the wrong target.
        ASSERT_NE(chaser.targetAttack, &other);
        ASSERT_NE(chaser.targetInView, &other);
    }
    // The player is now in reach but still further off than the other fighter, and must be chosen
    // all the same.
    p.transform().SetPosition({2.0f, 0.0f});
    PhysicsSteps(1);
    EXPECT_EQ(chaser.targetAttack, &p);
}

TEST_F(EnemyTest, AFallenTargetIsNoTargetAndTakesNoMoreBlows) {
    Enemy& e = SpawnEnemy(0.0f, true);
    Enemy& victim = SpawnEnemy(2.0f, false);
    // The victim must neither walk off nor strike back, so that only the other fighter's choices
    // are tested.
    victim.offAI = true;
    e.idleTimeMax = 1000.0f;
    TakeRoster();
    // Between two blows, the target drops dead.
    ASSERT_TRUE(StepsUntil([&] {
        // All three together mean the attacker still holds its target but has finished its blow
        // and is waiting for the next one.
        return e.targetAttack == &victim && e.characterState == CharacterState::Idle &&
               e.doneAttack;
    }));
    victim.AddHp(false, -1000, false);
    ASSERT_FALSE(victim.IsLive());
    // Covers the time in which another blow could fall due, so an attack already planned against
    // the dead fighter would show.
    for (int step = 0; step < 40; ++step) {
        PhysicsSteps(1);
        ASSERT_FALSE(e.targetAttack) << "step " << step;
        ASSERT_NE(e.characterState, CharacterState::Attack) << "swung at the corpse";
    }
}

TEST_F(EnemyTest, AnUnarmedFighterSeeksTheNearestPickupAndJumpsForOneOverheadEarlyInItsSearch) {
    auto pickup = ItemTemplate::Pickup();
    // Reward weapons hang where they are put, and the AI never takes one.
    Item* far = Item::Put(pickup, {-7.0f, 1.0f}, ItemType::Gun, Item::kRewardWeapon);
    // From the origin this one is about 4.1 away and the gun about 7.1, so it is the nearest even
    // though it hangs higher.
    Item* near = Item::Put(pickup, {1.0f, 4.0f}, ItemType::Sword, Item::kRewardWeapon);
    ASSERT_TRUE(far && near);
    Enemy& e = SpawnEnemy(0.0f);
    PhysicsSteps(2);
    EXPECT_EQ(e.itemTaget.get(), near);

    // The pickup is high above: a jump, but only at the start of a stretch of seeking.
    struct Case {
        float sought;
        bool jumps;
    };
    // The search timer is set by hand: at 0 the stretch has just begun and the fighter jumps, at
    // 1.0 it is too late.
    for (Case c : {Case{0.0f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.sought);
        WalkOn(e);
        e.findItemCnt = c.sought;
        PhysicsSteps(1);
        EXPECT_EQ(e.characterState == CharacterState::StartJump, c.jumps);
        // Lets a jump finish before the next round, which would otherwise force the walking state
        // in mid-air.
        ASSERT_TRUE(StepsUntil([&] {
            return e.characterState != CharacterState::StartJump &&
                   e.characterState != CharacterState::OnJumping;
        }));
    }

    // An armed fighter lets go of its pickup, and takes it up again, on alternate steps.
    e.TakeWeapon(ItemType::Sword, Item::kSkyDrop);
    // Records only whether a pickup is held as the goal after each step. The check compares
    // neighbours, so it does not matter which value comes first.
    std::vector<bool> seeks;
    for (int i = 0; i < 4; ++i) {
        PhysicsSteps(1);
        seeks.push_back(static_cast<bool>(e.itemTaget));
    }
    EXPECT_TRUE(seeks[0] != seeks[1] && seeks[1] != seeks[2] && seeks[2] != seeks[3]);
}

// ---------------------------------------------------------------------------------------------
// Pause and the off switch

TEST_F(EnemyTest, WhilePausedOrSwitchedOffTheFighterGivesNoOrdersButTakesItsKnockBack) {
    // Exactly one of the two switches is on in each round, so each must hold the fighter back by
    // itself.
    for (bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "off");
        SpawnPlayer(2.0f);
        Enemy& e = SpawnEnemy(0.0f, /*faceRight=*/false);
        e.followPlayer = true;
        PhysicsSteps(1);  // lands its first blow before the switch
        // The first blow has to be over before the walk is forced, or its end would change the
        // state during the steps that follow.
        ASSERT_TRUE(StepsUntil([&] { return e.characterState == CharacterState::Idle; }));
        // Gives the fighter a reason to move, with a target in reach as well. Standing still
        // without changing state then shows that no orders are given.
        WalkOn(e);
        // The AI's own check, without the frozen clock the match puts with the pause.
        gm->SetEnabled(false);
        Config::Pause = paused;
        e.offAI = !paused;
        bool facing = e.facingRight;
        PhysicsSteps(40);
        EXPECT_EQ(e.characterState, CharacterState::Move) << "neither idles nor attacks";
        // The state still says Move, so it is the velocity that shows the walk is not carried out.
        EXPECT_FLOAT_EQ(e.rb2D()->velocity().x, 0.0f);
        EXPECT_EQ(e.facingRight, facing);

        // The attacker faces right, so the throw must go right, and it is read one step later with
        // the switch still on.
        e.AttackedByLight(/*attackerFaceRight=*/true, 0);
        PhysicsSteps(1);
        EXPECT_GT(e.targetVel().x, 100.0f) << "the throw still comes";
        Config::Pause = false;
        // Searching by the base class collects the player and the enemy alike, so the next round
        // starts without either.
        for (Character* f : engine.FindObjectsOfType<Character>()) engine.Destroy(f->gameObject());
        PhysicsSteps(1);
    }
}

// A fighter the AI finds in reach is within its blows, whatever it holds: one that stands and
// swings at a target its strikes cannot touch keeps doing so for the rest of the match.
class EnemyReachTest : public EnemyTest, public ::testing::WithParamInterface<ItemType> {};

TEST_P(EnemyReachTest, ATargetAtTheEdgeOfReachIsHit) {
    Enemy& e = SpawnEnemy(0.0f, true);
    // Just 0.05 inside the attack range, the hardest distance at which the AI still accepts a
    // target.
    Enemy& victim = SpawnEnemy(e.attackRange - 0.05f, false);
    victim.offAI = true;
    if (GetParam() != ItemType::None) e.TakeWeapon(GetParam(), 1);
    e.idleTimeMax = 1000.0f;
    // Taken before the first steps with a roster, so a blow landed while the roster is being taken
    // still counts.
    const std::int32_t full = victim.currentHp();
    TakeRoster();
    // Separates the two ways to fail: without a target the test stops here, so a timeout below
    // means that the blows do not connect.
    ASSERT_EQ(e.targetAttack.get(), &victim);
    EXPECT_TRUE(StepsUntil([&] { return victim.currentHp() < full; })) << "swings at the air";
}

// Runs the test once for bare hands and once for each of the two close-range weapons.
INSTANTIATE_TEST_SUITE_P(Weapons, EnemyReachTest,
                         ::testing::Values(ItemType::None, ItemType::Punch, ItemType::Sword));

}  // namespace
}  // namespace velkarn::test
