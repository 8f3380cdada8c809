#include "engine/physics/Rigidbody2D.h"
#include "tests/game/fighters/FighterFixture.h"

namespace velkarn::test {
namespace {

class AttackTest : public FighterFixture {
protected:
    // An attacker at 0 facing left and a victim within its reach.
    AttackTest() : attacker(Spawn(0.0f, EntityType::Player)), victim(Spawn(-1.4f)) { Frames(2); }
    // One light attack, run until the attacker can act again; answers its animation.
    std::string Swing() {
        EXPECT_TRUE(FramesUntil([&] { return attacker.CanAction(); }));
        attacker.Attack();
        Frames(1);
        std::string name = attacker.TrackName();
        EXPECT_TRUE(FramesUntil([&] { return attacker.characterState == CharacterState::Idle; }));
        return name;
    }
    void Recover(TestFighter& f) {
        FramesUntil([&] { return f.characterState == CharacterState::Idle; }, 600);
        f.transform().SetPosition({-1.4f, 0.0f});
        f.SetTargetVel({});
        Frames(2);
    }

    TestFighter& attacker;
    TestFighter& victim;
};

TEST_F(AttackTest, FourHitsMakeTheComboAndAFifthStartsAgain) {
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        names.push_back(Swing());
        Recover(victim);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"attack_1", "attack_2", "attack_3", "attack_4",
                                               "attack_1"}));
    // 2 + 2 + (2+3) + (2+3) + 2 from the table of strikes.
    EXPECT_EQ(victim.currentHp(), victim.hp - 16);
}

TEST_F(AttackTest, ASwingThatHitsNobodyBreaksTheCombo) {
    EXPECT_EQ(Swing(), "attack_1");
    victim.transform().SetPosition({-8.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(Swing(), "attack_2");  // misses
    victim.transform().SetPosition({-1.4f, 0.0f});
    Frames(2);
    EXPECT_EQ(Swing(), "attack_1");
}

TEST_F(AttackTest, TheFistsComboUsesTheirOwnNames) {
    attacker.hasItemType = ItemType::Punch;
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        names.push_back(Swing());
        Recover(victim);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"attack_1_punch", "attack_2_punch", "attack_1_punch",
                                               "attack_2_punch"}));
}

TEST_F(AttackTest, HoldingTheButtonTurnsALightAttackIntoTheChargeAndReleaseDecides) {
    struct Case {
        const char* releaseDuring;  // none: released during "power_1"
        const char* release;
        int damage;
    };
    for (Case c :
         {Case{"power_1", "", 0}, Case{"power_2", "power_4", 10}, Case{"power_3", "power_5", 10}}) {
        SCOPED_TRACE(c.releaseDuring);
        Recover(victim);
        ASSERT_TRUE(FramesUntil([&] { return attacker.CanAction(); }));
        attacker.PressAttack();  // the light attack it starts lands before the charge
        ASSERT_TRUE(FramesUntil([&] { return attacker.TrackName() == c.releaseDuring; }, 400));
        int before = victim.currentHp();
        attacker.ReleaseAttack();
        auto history = TrackHistory(attacker, 120);
        if (*c.release) {
            EXPECT_NE(std::find(history.begin(), history.end(), c.release), history.end());
        } else {
            EXPECT_EQ(history.back(), "idle");
        }
        EXPECT_EQ(attacker.characterState, CharacterState::Idle);
        EXPECT_EQ(before - victim.currentHp(), c.damage);
    }
    EXPECT_GE(attacker.power2Cnt(), 3);  // the first charge plays "power_2" three times
}

TEST_F(AttackTest, AnAirKickStrikesEveryoneInItsCircleOnce) {
    TestFighter& second = Spawn(-0.9f);
    for (TestFighter* f : {&attacker, &victim, &second}) f->rb2D()->SetGravityScale(0.0f);
    attacker.transform().SetPosition({0.0f, 0.3f});
    Frames(2);
    attacker.characterState = CharacterState::OnJumping;
    attacker.Attack();
    EXPECT_EQ(attacker.characterState, CharacterState::AirAttack);
    ASSERT_TRUE(FramesUntil([&] { return victim.InStun() && second.InStun(); }, 90));
    Frames(60);  // the rest of the kick strikes nobody again
    for (TestFighter* f : {&victim, &second}) EXPECT_EQ(f->hp - f->currentHp(), 4);
}

TEST_F(AttackTest, AKnockDownOnTheGroundSkipsTheAirborneFall) {
    victim.AttackedByLight(true, 0);
    EXPECT_EQ(victim.characterState, CharacterState::Attacked);
    EXPECT_GT(victim.velByAttacked().x, 179.0f);
    auto history = TrackHistory(victim, 180);
    EXPECT_EQ(std::find(history.begin(), history.end(), "fall_2"), history.end());
    std::vector<std::string> falls;
    for (auto& name : history) {
        if (name.rfind("fall_", 0) == 0) falls.push_back(name);
    }
    EXPECT_EQ(falls, (std::vector<std::string>{"fall_1", "fall_3", "fall_5"}));
    EXPECT_EQ(victim.characterState, CharacterState::Idle);
}

TEST_F(AttackTest, AStaggerInTheAirAfterAJumpReturnsToTheJump) {
    victim.rb2D()->SetGravityScale(0.0f);
    victim.transform().SetPosition({-1.4f, 3.0f});
    victim.characterState = CharacterState::OnJumping;
    victim.AttackedByLight(true, 2);
    EXPECT_EQ(victim.prevCharState(), CharacterState::OnJumping);
    Frames(1);
    EXPECT_EQ(victim.TrackName(), "get_hit_2");
    EXPECT_TRUE(FramesUntil([&] { return victim.characterState != CharacterState::Attacked; }));
    EXPECT_EQ(victim.characterState, CharacterState::OnJumping);
}

}  // namespace
}  // namespace velkarn::test
