/*
 * Follows damage from its source to its effects: strikes, damage zones and kill zones lower
 * health, and the tests check who is spared, how death plays out and whether the current action is
 * interrupted. `AddHp` is the common path, and its last argument tells zone damage from a strike.
 * The match manager's switches and game state decide whether a hit counts. Tests of timed damage
 * replace the engine clock and must hand it back to system time at the end.
 */
#include "engine/core/DateTime.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "tests/game/fighters/FighterFixture.h"

namespace velkarn::test {
namespace {

using DamageTest = FighterFixture;

// `fakeDamage` shields both kinds from strikes as far as the switch goes, while `playerNoDamage`
// leaves enemies open to them. Neither stops a zone, which is why the same switch appears with
// both outcomes.
TEST_F(DamageTest, StrikesAreBlockedByTheSwitchesButZonesAreNot) {
    struct Case {
        bool fakeDamage, playerNoDamage;
        EntityType kind;
        bool zone;
        bool hurt;
    };
    const Case cases[] = {
        {false, false, EntityType::Enemy, false, true},
        {true, false, EntityType::Enemy, false, false},
        {true, false, EntityType::Enemy, true, true},
        {false, true, EntityType::Player, false, false},
        {false, true, EntityType::Player, true, true},
        {false, true, EntityType::Enemy, false, true},
    };
    for (const Case& c : cases) {
        TestFighter& f = Spawn(0.0f, c.kind);
        gm->fakeDamage = c.fakeDamage;
        gm->playerNoDamage = c.playerNoDamage;
        // Read after spawning and compared only with itself, because `playerNoDamage` left on by
        // the previous row also changes the starting health.
        int before = f.currentHp();
        f.AddHp(true, -1, c.zone);
        EXPECT_EQ(f.currentHp() < before, c.hurt) << c.fakeDamage << c.playerNoDamage << c.zone;
        // A fighter that just lost one point would end four above its maximum if the 5 were added
        // without a limit.
        f.AddHp(true, 5, false);  // healing follows the same rules and never passes the maximum
        EXPECT_LE(f.currentHp(), f.hp);
        engine.Destroy(f.gameObject());
        Frames(1);
    }
}

TEST_F(DamageTest, ALethalHitStaggersThenKillsAndTheBodyFliesOff) {
    TestFighter& attacker = Spawn(0.0f, EntityType::Player);
    TestFighter& victim = Spawn(-1.4f);
    Frames(2);
    // Leaves exactly one point, so the first blow that lands is lethal whatever health the fighter
    // started with.
    victim.AddHp(false, -(victim.currentHp() - 1), false);
    std::vector<EventID> events;
    // The match removes a fighter once it is off the screen, so where it went is read then.
    engine::Vec2 wentOffAt;
    for (EventID id : {EventID::CharacterDied, EventID::CharacterOutScreen}) {
        EventDispatcher::Instance->RegisterListener(
            id, EventCallback::Bind(nullptr, [&, id](engine::Component*, const std::any&) {
                // The list keeps the order of arrival, which lets the checks below tell death from
                // leaving the screen.
                events.push_back(id);
                if (id == EventID::CharacterOutScreen) wentOffAt = victim.transform().position();
            }));
    }
    attacker.Attack();
    // The blow is not instant: the attack has to play up to its hit, so the test waits up to 120
    // frames for the death.
    ASSERT_TRUE(FramesUntil([&] { return !victim.IsLive(); }, 120));
    EXPECT_EQ(victim.characterState, CharacterState::Die);
    EXPECT_EQ(victim.TrackName(), "die");
    EXPECT_EQ(victim.anim->sortingLayer, "UI");
    EXPECT_FALSE(victim.bodyCollider->enabled());
    // The health bar and the flag go; the name stays over the body as it flies off.
    EXPECT_FALSE(victim.hpSlider->gameObject().activeInHierarchy());
    EXPECT_FALSE(victim.flagImg->gameObject().activeInHierarchy());
    EXPECT_TRUE(victim.text->gameObject().activeInHierarchy());
    // At the moment of death exactly one event has been sent; leaving the screen must come later,
    // after the flight.
    EXPECT_EQ(events, std::vector<EventID>{EventID::CharacterDied});
    Frames(200);  // 3 s of fly-off towards the side the attacker faces (left)
    EXPECT_EQ(events.back(), EventID::CharacterOutScreen);
    EXPECT_NEAR(wentOffAt.x, -35.0f, 0.01f);
}

TEST_F(DamageTest, APlayerKilledByAZoneStaysWhereItFell) {
    TestFighter& player = Spawn(2.0f, EntityType::Player);
    engine::Vec2 at = player.transform().position();
    // The amount exceeds any starting health, and the zone flag is what marks the death as one
    // without a fly-off.
    player.AddHp(true, -100000, true);
    EXPECT_TRUE(player.dieByDieLayer);
    Frames(200);
    // Compared exactly after as many frames as the fly-off test allows, so even a slow drift would
    // show.
    EXPECT_EQ(player.transform().position(), at);
}

TEST_F(DamageTest, TheDamageZoneHurtsOncePerSecondAndStaggers) {
    // The zone's interval is measured on this clock, so the test moves time by hand instead of
    // running many frames.
    engine::Clock::Set(engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0));
    Block("DamageOverTime", {20.0f, 0.0f}, {4.0f, 0.2f});
    TestFighter& f = Spawn(20.0f);
    // The zone is 0.2 high around y = 0, so its top is at 0.1, where the feet are placed.
    f.transform().SetPosition({20.0f, 0.1f});
    Frames(3);
    int afterFirst = f.currentHp();
    EXPECT_EQ(f.hp - afterFirst, 1);
    EXPECT_EQ(f.characterState, CharacterState::Attacked);
    EXPECT_EQ(f.attackedTh(), 1);
    engine::Clock::Advance(0.6);
    Frames(3);
    EXPECT_EQ(f.currentHp(), afterFirst);
    // 0.6 + 0.5 makes 1.1 seconds since the first hurt, past the one-second interval; at 0.6 it
    // was still too early.
    engine::Clock::Advance(0.5);
    Frames(3);
    EXPECT_EQ(f.currentHp(), afterFirst - 1);
    engine::Clock::UseSystemTime();
}

TEST_F(DamageTest, TheDamageZoneHurtsOnlyWhileTheMatchIsPlayed) {
    engine::Clock::Set(engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0));
    Block("DamageOverTime", {20.0f, 0.0f}, {4.0f, 0.2f});
    TestFighter& f = Spawn(20.0f);
    f.transform().SetPosition({20.0f, 0.1f});
    gm->gameState = GameState::End;  // fighters still act, the zone no longer bites
    Frames(3);
    EXPECT_EQ(f.currentHp(), f.hp);
    EXPECT_EQ(f.characterState, CharacterState::Idle);
    // The clock has not moved, yet the hurt comes at once: contact while the match was over does
    // not use up the interval.
    gm->gameState = GameState::Playing;
    Frames(3);
    EXPECT_EQ(f.hp - f.currentHp(), 1);
    engine::Clock::UseSystemTime();
}

TEST_F(DamageTest, AKillZoneKillsEvenWhenDamageIsOffButNotThroughTheArenaOutline) {
    gm->fakeDamage = true;
    float x = 20.0f;
    for (const char* name : {"Die", "Collider"}) {
        SCOPED_TRACE(name);
        x += 8.0f;
        // Both blocks are made alike as "Die" and differ only in the object's name, so the name
        // alone must spare the fighter at the one called "Collider".
        Block("Die", {x, 0.0f}, {4.0f, 0.2f}).name = name;
        TestFighter& f = Spawn(x);
        f.transform().SetPosition({x, 0.5f});
        f.SetTargetVel({0.0f, -5.0f});
        // For "Collider" the wait is expected to run out after 60 frames, and `died` is then
        // false.
        bool died = FramesUntil([&] { return !f.IsLive(); }, 60);
        EXPECT_EQ(died, std::string(name) == "Die");
        EXPECT_EQ(f.dieByDieLayer, died);
    }
}

TEST_F(DamageTest, AHitDuringTheFightersOwnPowerReleaseHurtsButDoesNotStopIt) {
    TestFighter& f = Spawn(0.0f, EntityType::Player);
    Frames(2);
    f.PressAttack();  // held into the charge, then let go while "power_3" loops
    ASSERT_TRUE(FramesUntil([&] { return f.TrackName() == "power_3"; }, 400));
    f.ReleaseAttack();
    ASSERT_TRUE(FramesUntil([&] { return f.TrackName() == "power_5"; }, 60));
    int before = f.currentHp();
    // This would normally put the fighter in the Attacked state; during the release it must change
    // neither state nor track, while the health loss that follows still counts.
    f.AttackedByLight(true, 1);
    f.AddHp(true, -2, false);
    EXPECT_EQ(f.currentHp(), before - 2);
    EXPECT_EQ(f.characterState, CharacterState::PowerAttack);
    Frames(1);
    EXPECT_EQ(f.TrackName(), "power_5");
}

}  // namespace
}  // namespace velkarn::test
