/*
 * Exercises the basics of one fighter at a time: starting health, skin and name, facing, the
 * ground check, permission to act, jumping, and the animation names built from a weapon. The
 * fixture supplies the arena, the match manager `gm` and the `Spawn` and `Frames` helpers. Each
 * test spawns a fighter, sets its fields or calls its methods directly, then runs a few frames
 * before reading what only updates with the frame, such as the track name. Preferences, the random
 * seed and the configured names are shared state, so tests set them before spawning.
 */
#include <algorithm>
#include <optional>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "game/fighters/AnimationNames.h"
#include "game/foundation/Config.h"
#include "tests/game/fighters/FighterFixture.h"

namespace velkarn::test {
namespace {

using CoreTest = FighterFixture;

// The kind of fighter, the stored match count and the switch together decide the starting health.
// A stored 0 is not the same as an absent key: a player gets exactly 25 for the first and 35 to 40
// for the second. The switch gives 40 to both kinds.
TEST_F(CoreTest, HealthComesFromMatchesPlayedAndTheNoDamageSwitch) {
    struct Case {
        std::optional<int> playedMatches;  // none leaves the key absent
        bool noDamage;
        EntityType kind;
        int low, high;
    };
    const Case cases[] = {
        {{}, false, EntityType::Player, 35, 40}, {{}, false, EntityType::Enemy, 22, 22},
        {25, false, EntityType::Player, 30, 35}, {25, false, EntityType::Enemy, 25, 25},
        {45, false, EntityType::Player, 25, 30}, {60, false, EntityType::Player, 25, 25},
        {0, false, EntityType::Player, 25, 25},  {{}, true, EntityType::Enemy, 40, 40},
        {{}, true, EntityType::Player, 40, 40},
    };
    // A fixed seed makes the draws, and so the extremes found below, the same on each run.
    engine::Random::Seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playedMatches.value_or(-1)) +
                     (c.noDamage ? " no damage" : ""));
        // Without this, a count stored by one row would leak into the rows that need the key
        // absent, such as the last two, which follow a stored 0.
        engine::Prefs::DeleteAll();
        if (c.playedMatches) engine::Prefs::SetInt("PlayedMatchAmount", *c.playedMatches);
        gm->playerNoDamage = c.noDamage;
        // Enough draws to meet both ends of a band, so a band one wider or narrower shows.
        int lowest = 1000, highest = -1000;
        // A band with a width takes 80 draws. Where both ends are equal one draw is enough, as it
        // becomes both the lowest and the highest.
        for (int draw = 0; draw < (c.low < c.high ? 80 : 1); ++draw) {
            TestFighter& f = Spawn(0.0f, c.kind);
            lowest = std::min(lowest, f.hp);
            highest = std::max(highest, f.hp);
            EXPECT_EQ(f.currentHp(), f.hp);
            EXPECT_FLOAT_EQ(f.hpSlider->maxValue(), static_cast<float>(f.hp));
            engine.Destroy(f.gameObject());
            Frames(1);
        }
        EXPECT_EQ(lowest, c.low);
        EXPECT_EQ(highest, c.high);
    }
}

TEST_F(CoreTest, DressingNamesTheColourAndShowsTheNameAsTyped) {
    // Set before the enemy is spawned, because its name is looked up from the skin "Purple" while
    // it is being dressed.
    Config::CharNames["Purple"] = "<b>Vex</b>";
    TestFighter& set = Spawn(0.0f, EntityType::Player, "Jinx");
    // Skin and colour are separate: the skin stays "Jinx" while the colour it maps to is "Yellow".
    EXPECT_EQ(set.skinColor, "Yellow");
    EXPECT_EQ(set.anim->skinName(), "Jinx");
    TestFighter& ai = Spawn(3.0f, EntityType::Enemy, "Purple");
    EXPECT_EQ(ai.skinColor, "Purple");
    EXPECT_EQ(ai.playerName, "<b>Vex</b>");
    // Plain text drops markup, so finding the tags still there means the label shows them as
    // characters instead of turning bold.
    EXPECT_EQ(engine::RichText::PlainText(ai.text->text), "<b>Vex</b>");
    EXPECT_TRUE(ai.text->gameObject().activeSelf());
    // The names outlive the fighters and would otherwise reach later tests.
    Config::CharNames.clear();
}

TEST_F(CoreTest, FacingFollowsTheWishedVelocityButNeverAKnockBack) {
    TestFighter& f = Spawn(0.0f);
    EXPECT_FALSE(f.facingRight);
    EXPECT_GT(f.childs->transform().localScale().x, 0.0f);
    // A wished velocity of zero has no direction, so the last facing is kept.
    f.SetTargetVel({0.0f, 0.0f});
    Frames(3);
    EXPECT_FALSE(f.facingRight);
    f.SetTargetVel({2.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(f.facingRight);
    // The art faces left at a positive x scale, so facing right mirrors it to a negative one.
    EXPECT_LT(f.childs->transform().localScale().x, 0.0f);

    f.AttackedByLight(false, 1);
    // The wish points left, which would turn a free fighter; in the Attacked state it must not.
    f.SetTargetVel({-5.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(f.characterState, CharacterState::Attacked);
    EXPECT_TRUE(f.facingRight);
}

TEST_F(CoreTest, OnGroundNeedsTheBodyTheFeetAndStillness) {
    TestFighter& standing = Spawn(0.0f);
    Frames(5);
    EXPECT_TRUE(standing.IsOnGround());

    // The feet are still close to the floor after one frame, so it is the upward speed that makes
    // the check fail.
    standing.SetTargetVel({0.0f, 3.0f});  // rising
    Frames(1);
    EXPECT_FALSE(standing.IsOnGround());

    // Pressed up against a ceiling: the body touches ground, the feet touch nothing.
    TestFighter& high = Spawn(10.0f);
    Block("Ground", {10.0f, 7.0f}, {4.0f, 1.0f});
    high.rb2D()->SetGravityScale(0.0f);
    // The block is centred at 7 and one unit high, so its underside is at 6.5. The position works
    // out at 4.72, with the 0.02 pushing the body slightly into the block so that contact is
    // registered. Gravity is off to keep it there.
    high.transform().SetPosition({10.0f, 6.5f - 1.8f + 0.02f});
    high.SetTargetVel({0.0f, 0.0f});
    Frames(2);
    EXPECT_TRUE(high.bodyCollider->IsTouchingLayers(high.groundLm));
    EXPECT_FALSE(high.IsOnGround());
}

TEST_F(CoreTest, CanActOnlyOutsideStunsAndAttacksWhileTheMatchIsOn) {
    TestFighter& f = Spawn(0.0f);
    EXPECT_TRUE(f.CanAction());
    gm->gameState = GameState::None;
    EXPECT_FALSE(f.CanAction());
    gm->gameState = GameState::End;
    // The end of the match still allows actions, so the refusal after the attack below comes from
    // the unfinished attack and not from the match state.
    EXPECT_TRUE(f.CanAction());
    f.Attack();
    Frames(2);
    EXPECT_FALSE(f.doneAttack);
    EXPECT_FALSE(f.CanAction());
}

TEST_F(CoreTest, ADoubleJumpUsesTheSecondForce) {
    TestFighter& f = Spawn(0.0f);
    f.StartJump(CharacterState::StartJump);
    EXPECT_EQ(f.jumpCnt, 1);
    Frames(1);
    EXPECT_EQ(f.TrackName(), "jump_1");
    // Waiting for this state makes the second call a jump from the air, which raises the count to
    // 2 instead of starting again at 1.
    EXPECT_TRUE(FramesUntil([&] { return f.characterState == CharacterState::OnJumping; }));
    f.StartJump(CharacterState::HighAttack);
    EXPECT_EQ(f.jumpCnt, 2);
    Frames(1);
    EXPECT_EQ(f.TrackName(), "high_kick_1");
}

TEST(AnimationNamesTest, WeaponSuffixAdvertMarkAndTheFistsExceptions) {
    struct Case {
        ItemType weapon;
        int itemId;
        std::string attack2, attack3, attack4, power1;
    };
    // Without a weapon the item id is ignored. Id 2 adds a "2" after the weapon's suffix. Punch
    // reuses attacks 1 and 2 for 3 and 4, and Gun keeps the bare power name.
    const Case cases[] = {
        {ItemType::None, 0, "attack_2", "attack_3", "attack_4", "power_1"},
        {ItemType::None, 2, "attack_2", "attack_3", "attack_4", "power_1"},
        {ItemType::Sword, 1, "attack_2_sword", "attack_3_sword", "attack_4_sword", "power_1_sword"},
        {ItemType::Sword, 2, "attack_2_sword2", "attack_3_sword2", "attack_4_sword2",
         "power_1_sword2"},
        {ItemType::Punch, 1, "attack_2_punch", "attack_1_punch", "attack_2_punch", "power_1_punch"},
        {ItemType::Punch, 2, "attack_2_punch2", "attack_1_punch2", "attack_2_punch2",
         "power_1_punch2"},
        {ItemType::Gun, 2, "attack_2_gun2", "attack_3_gun2", "attack_4_gun2", "power_1"},
    };
    for (const Case& c : cases) {
        AnimationNames n(c.weapon, c.itemId);
        EXPECT_EQ(n.attack(2), c.attack2);
        EXPECT_EQ(n.attack(3), c.attack3);
        EXPECT_EQ(n.attack(4), c.attack4);
        EXPECT_EQ(n.power(1), c.power1);
    }
    EXPECT_EQ(AnimationNames(ItemType::None, 0).fall(5), "fall_5");
    EXPECT_EQ(AnimationNames(ItemType::Gun, 1).idle(), "idle_gun");
}

}  // namespace
}  // namespace velkarn::test
