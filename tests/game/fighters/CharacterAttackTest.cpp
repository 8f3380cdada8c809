/*
 * Plays out fighters' attacks frame by frame and checks the combo order, the charge, air kicks,
 * knock-downs, guns and the sounds they make. A test taps or holds attack, lets the engine run
 * until a state or animation comes up, then reads the victim's health and the animation names. The
 * fixtures build on each other: the first places attacker and victim, the second stops the wall
 * clock that times the combo, the third adds an audio manager whose sounds keep playing until
 * stopped. Between strikes the victim is put back in reach, since a hit moves it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DateTime.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/EnumNames.h"
#include "tests/game/fighters/FighterFixture.h"

namespace velkarn::test {
namespace {

class AttackTest : public FighterFixture {
protected:
    // An attacker at 0 facing left and a victim within its reach.
    AttackTest() : attacker(Spawn(0.0f, EntityType::Player)), victim(Spawn(-1.4f)) { Frames(2); }
    // One tap of attack, run until the attacker stands again; answers its animation.
    std::string Swing() {
        // A press is of use only once the fighter can act, so the swing waits for that first.
        EXPECT_TRUE(FramesUntil([&] { return attacker.CanAction(); }));
        // Press and release come with no frame between them, so the button is never held long
        // enough to charge.
        attacker.PressAttack();
        attacker.ReleaseAttack();
        Frames(1);
        // The name is read after one frame, while the swing still plays; the wait that follows
        // carries the swing past its strike and back to standing.
        std::string name = attacker.TrackName();
        EXPECT_TRUE(FramesUntil([&] { return attacker.characterState == CharacterState::Idle; }));
        return name;
    }
    void Recover(TestFighter& f) {
        // The victim must be back on its feet before it is moved, and its target velocity is
        // cleared so that the last knock-back does not carry it off again. Two frames let the new
        // place take effect.
        FramesUntil([&] { return f.characterState == CharacterState::Idle; }, 600);
        f.transform().SetPosition({-1.4f, 0.0f});
        f.SetTargetVel({});
        Frames(2);
    }

    // Members are initialised in the order they are declared, so the attacker is spawned before
    // the victim.
    TestFighter& attacker;
    TestFighter& victim;
};

TEST_F(AttackTest, FourHitsMakeTheComboAndAFifthStartsAgain) {
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        names.push_back(Swing());
        // Without this the knock-back would leave the victim out of reach, and a miss breaks the
        // combo.
        Recover(victim);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"attack_1", "attack_2", "attack_3", "attack_4",
                                               "attack_1"}));
    // 2 + 2 + (2+3) + (2+3) + 2 from the table of strikes.
    EXPECT_EQ(victim.currentHp(), victim.hp - 16);
}

TEST_F(AttackTest, ASwingThatHitsNobodyBreaksTheCombo) {
    EXPECT_EQ(Swing(), "attack_1");
    // The first swing landed, so the second still plays step two; at -8 it hits nobody, and the
    // third starts over though the victim is back in reach.
    victim.transform().SetPosition({-8.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(Swing(), "attack_2");  // misses
    victim.transform().SetPosition({-1.4f, 0.0f});
    Frames(2);
    EXPECT_EQ(Swing(), "attack_1");
}

TEST_F(AttackTest, TheFistsComboUsesTheirOwnNames) {
    attacker.TakeWeapon(ItemType::Punch, 1);
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        names.push_back(Swing());
        Recover(victim);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"attack_1_punch", "attack_2_punch", "attack_1_punch",
                                               "attack_2_punch"}));
}

// The light attack runs into "power_1", "power_2" and "power_3" while the button is held. Letting
// go in the first gives no strike, in the second "power_4", in the third "power_5".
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
        // Read when the charge is already under way, so the damage of the light attack before it
        // is not counted.
        int before = victim.currentHp();
        attacker.ReleaseAttack();
        auto history = TrackHistory(attacker, 120);
        // An empty name means that no strike is expected; the fighter should simply end up
        // standing.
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

TEST_F(AttackTest, TheChargeNeedsTheButtonHeldForHalfASecond) {
    ASSERT_TRUE(FramesUntil([&] { return attacker.CanAction(); }));
    attacker.PressAttack();
    // The two waits lie on either side of the half second: 0.4 is too short, 0.6 in all is enough.
    Seconds(0.4f);
    EXPECT_NE(attacker.characterState, CharacterState::PowerAttack);
    Seconds(0.2f);
    EXPECT_EQ(attacker.characterState, CharacterState::PowerAttack);
}

TEST_F(AttackTest, AnAirKickStrikesEveryoneInItsCircleOnce) {
    TestFighter& second = Spawn(-0.9f);
    // Without gravity the three keep their heights, so neither a landing nor a fall can cut the
    // kick short or move anyone out of the circle.
    for (TestFighter* f : {&attacker, &victim, &second}) f->rb2D()->SetGravityScale(0.0f);
    attacker.transform().SetPosition({0.0f, 0.3f});
    Frames(2);
    // The state is set by hand because Attack picks the air kick from it; no real jump is needed.
    attacker.characterState = CharacterState::OnJumping;
    attacker.Attack();
    EXPECT_EQ(attacker.characterState, CharacterState::AirAttack);
    ASSERT_TRUE(FramesUntil([&] { return victim.InStun() && second.InStun(); }, 90));
    Frames(60);  // the rest of the kick strikes nobody again
    // Each has lost exactly 4; a second strike from the same kick would show as a larger loss.
    for (TestFighter* f : {&victim, &second}) EXPECT_EQ(f->hp - f->currentHp(), 4);
}

TEST_F(AttackTest, AKnockDownOnTheGroundSkipsTheAirborneFall) {
    // A second argument of 0 asks for a knock-down; the stagger test below passes 2 and gets
    // "get_hit_2".
    victim.AttackedByLight(true, 0);
    EXPECT_EQ(victim.characterState, CharacterState::Attacked);
    // With true as the first argument the victim is thrown towards +x.
    EXPECT_GT(victim.velByAttacked().x, 179.0f);
    auto history = TrackHistory(victim, 180);
    EXPECT_EQ(std::find(history.begin(), history.end(), "fall_2"), history.end());
    std::vector<std::string> falls;
    for (auto& name : history) {
        // Finding the prefix at position 0 means that the name starts with it.
        if (name.rfind("fall_", 0) == 0) falls.push_back(name);
    }
    EXPECT_EQ(falls, (std::vector<std::string>{"fall_1", "fall_3", "fall_5"}));
    EXPECT_EQ(victim.characterState, CharacterState::Idle);
}

TEST_F(AttackTest, AStaggerInTheAirAfterAJumpReturnsToTheJump) {
    // With gravity on, the victim could land during the stagger and would have no jump to return
    // to.
    victim.rb2D()->SetGravityScale(0.0f);
    victim.transform().SetPosition({-1.4f, 3.0f});
    victim.characterState = CharacterState::OnJumping;
    victim.AttackedByLight(true, 2);
    // The state before the hit is kept, and it is what the fighter goes back to when the stagger
    // ends.
    EXPECT_EQ(victim.prevCharState(), CharacterState::OnJumping);
    Frames(1);
    EXPECT_EQ(victim.TrackName(), "get_hit_2");
    EXPECT_TRUE(FramesUntil([&] { return victim.characterState != CharacterState::Attacked; }));
    EXPECT_EQ(victim.characterState, CharacterState::OnJumping);
}

// The wall clock stands still unless a test moves it, so every hit is within the combo window.
class StrikeTableTest : public AttackTest {
protected:
    // The base fixture has already spawned the fighters and run its two frames by now; from here
    // on the time is fixed.
    StrikeTableTest() { engine::Clock::Set(engine::DateTime::FromCivil(2026, 12, 24, 12, 0, 0)); }
    // The clock is shared by the whole program, so it goes back to system time for the tests that
    // follow.
    ~StrikeTableTest() override { engine::Clock::UseSystemTime(); }
};

TEST_F(StrikeTableTest, EachWeaponCostsAndKnocksDownByItsRowOfTheTable) {
    struct Case {
        ItemType weapon;
        int itemId;
        int lost[4];  // health the victim loses at each of the four combo steps
        bool down[4];
    };
    const Case cases[] = {
        {ItemType::None, 0, {2, 2, 5, 5}, {false, false, false, true}},
        {ItemType::Sword, 1, {2, 2, 5, 5}, {false, false, false, true}},
        {ItemType::Sword, 2, {3, 3, 6, 6}, {false, false, false, true}},  // the advert sword
        {ItemType::Punch, 1, {5, 5, 5, 5}, {false, true, false, true}},
        {ItemType::Punch, 2, {8, 8, 8, 8}, {false, true, false, true}},  // the advert fists
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.weapon)) + " " + std::to_string(c.itemId));
        attacker.TakeWeapon(c.weapon, c.itemId);
        // Two seconds is past the combo window of one and a half, so each weapon begins at step
        // one.
        engine::Clock::Advance(2.0);  // a fresh combo
        for (int step = 0; step < 4; ++step) {
            Recover(victim);
            // The table's rows cost 98 health in all, so the victim gets more before each strike.
            // The starting value is read afterwards, which leaves the loss of one strike alone.
            victim.AddHp(false, 1000, false);
            int before = victim.currentHp();
            Swing();
            EXPECT_EQ(before - victim.currentHp(), c.lost[step]) << "step " << step + 1;
            EXPECT_TRUE(victim.InStun()) << "step " << step + 1;
            // A hit index of 0 marks a knock-down, any other value a stagger.
            EXPECT_EQ(victim.attackedTh() == 0, c.down[step]) << "step " << step + 1;
        }
    }
}

TEST_F(StrikeTableTest, TheSwordReachesFartherThanTheFist) {
    // The distance lies between the two reaches: too far for bare hands, near enough for the
    // sword.
    victim.transform().SetPosition({-3.2f, 0.0f});
    Frames(2);
    int before = victim.currentHp();
    Swing();
    EXPECT_EQ(victim.currentHp(), before) << "bare hands miss at 3.2";
    attacker.TakeWeapon(ItemType::Sword, 1);
    // The miss has ended the combo, so this is a first step again and costs 2.
    Swing();
    EXPECT_EQ(before - victim.currentHp(), 2) << "the sword reaches";
}

TEST_F(StrikeTableTest, TheComboGoesOnOnlyWithinOneAndAHalfSecondsOfTheLastHit) {
    EXPECT_EQ(Swing(), "attack_1");
    Recover(victim);
    // Only these calls move the clock, however many frames the swings take: 1.4 seconds keeps the
    // combo, 1.6 ends it.
    engine::Clock::Advance(1.4);
    EXPECT_EQ(Swing(), "attack_2");
    Recover(victim);
    engine::Clock::Advance(1.6);
    EXPECT_EQ(Swing(), "attack_1");
}

TEST_F(StrikeTableTest, AGunRestartsTheComboOnEveryShotAndNeverCharges) {
    attacker.TakeWeapon(ItemType::Gun, 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Swing(), "attack_1_gun");
        // Each shot leaves the count at one, so the next tap cannot go on to step two.
        EXPECT_EQ(attacker.lightAttackCnt(), 1);
    }
    ASSERT_TRUE(FramesUntil([&] { return attacker.CanAction(); }));
    attacker.PressAttack();  // held a full second on the ground
    // Checked on every frame, because a charge that began and ended in between would not show at
    // the end. Other weapons begin theirs after half a second.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_NE(attacker.characterState, CharacterState::PowerAttack) << "frame " << i;
    }
    attacker.ReleaseAttack();
}

TEST_F(AttackTest, AHeldGunFiresOnUntilItIsEmptyUnlessItNeverRunsOut) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless gun" : "ordinary gun");
        int removed = 0;
        // The callback holds a reference to the counter of this round, so the listeners are
        // cleared before the round ends and the counter goes out of scope.
        EventDispatcher::Instance->RegisterListener(
            EventID::RemoveGun,
            EventCallback::Bind(nullptr, [&](engine::Component*, const std::any&) { ++removed; }));
        // Set before the gun is taken, so that the gun is endless from its first shot.
        attacker.fakeItem = endless;
        attacker.TakeWeapon(ItemType::Gun, 1);
        // Any removal announced while the weapon changed hands is dropped; only those caused by
        // firing count.
        removed = 0;
        ASSERT_TRUE(FramesUntil([&] { return attacker.CanAction(); }));
        attacker.PressAttack();
        auto history = TrackHistory(attacker, 900);
        auto first = std::find(history.begin(), history.end(), "attack_1_gun");
        ASSERT_NE(first, history.end());
        // Makes sure that there is a next entry before it is read.
        ASSERT_NE(first + 1, history.end());
        EXPECT_EQ(*(first + 1), "attack_2_gun");  // the loop of continuous fire
        if (endless) {
            EXPECT_EQ(attacker.hasItemType, ItemType::Gun);
            EXPECT_EQ(attacker.TrackName(), "attack_2_gun");
            EXPECT_EQ(removed, 0);
        } else {
            // Emptied on its tenth shot; the button still held then charges bare-handed.
            EXPECT_EQ(attacker.hasItemType, ItemType::None);
            EXPECT_EQ(removed, 1);
        }
        attacker.ReleaseAttack();
        EXPECT_TRUE(FramesUntil([&] { return attacker.characterState == CharacterState::Idle; }));
        EventDispatcher::Instance->ClearAllListener();
    }
}

TEST_F(AttackTest, EveryFightersAirKickGoesOnToItsLoop) {
    for (EntityType kind : {EntityType::Player, EntityType::Enemy}) {
        SCOPED_TRACE(ToString(kind));
        TestFighter& f = Spawn(10.0f, kind);
        // The fighter hangs in the air, so no landing ends the kick and it can reach its loop.
        f.rb2D()->SetGravityScale(0.0f);
        f.transform().SetPosition({10.0f, 3.0f});
        Frames(2);
        f.characterState = CharacterState::OnJumping;
        f.Attack();
        auto history = TrackHistory(f, 60);
        EXPECT_NE(std::find(history.begin(), history.end(), "air_kick_2"), history.end());
        // Sixty frames later it is still kicking, since only the loop is left to play.
        EXPECT_EQ(f.characterState, CharacterState::AirAttack);
    }
}

// An audio manager with every sound, on the silent driver whose clock stands still, so a sound
// once asked for stays playing until the test stops it.
class AttackSoundTest : public StrikeTableTest {
protected:
    AttackSoundTest() {
        engine.AddSystem<engine::AudioSystem>(
            engine::AudioSettings{.silent = true, .clock = [] { return 0.0; }});
        auto& go = engine.CreateObject("AudioManager");
        go.SetActive(false);  // channels are made when it is enabled, as in the scene
        auto& manager = go.AddComponent<AudioManager>();
        // A tenth of a second of steady tone, 800 samples at 8000 a second, shared by all the
        // sounds. Its length does not matter, because the driver's clock never moves.
        auto clip = std::make_shared<const engine::AudioClip>("tone", 8000, 1,
                                                              std::vector<float>(800, 0.1f));
        for (auto& [type, name] : EnumNames<AudioType>::table) {
            Sound sound;
            sound.audioType = type;
            sound.clip = clip;
            manager.sounds.push_back(sound);
        }
        // The list of sounds has to be complete by now: a sound added later would have no channel.
        go.SetActive(true);
        audio = &manager;
    }
    // The attack sounds now playing.
    std::vector<AudioType> Heard() const {
        std::vector<AudioType> heard;
        for (const Sound& s : audio->sounds) {
            // The range depends on the order of the enum: whatever lies between these two values
            // counts as an attack sound.
            bool attack =
                s.audioType >= AudioType::AttackNormal_1 && s.audioType <= AudioType::Slash_4;
            // A sound without a channel has no source and counts as silent.
            if (attack && s.source && s.source->isPlaying()) heard.push_back(s.audioType);
        }
        return heard;
    }

    bool Playing(AudioType type) const {
        for (const Sound& s : audio->sounds) {
            if (s.audioType == type) return s.source && s.source->isPlaying();
        }
        return false;
    }

    // Points at the component on the game object; the engine owns it.
    AudioManager* audio = nullptr;
};

TEST_F(AttackSoundTest, EachComboStepSoundsByTheWeaponHeld) {
    using A = AudioType;
    struct Case {
        ItemType weapon;
        // What should be heard at each of the four steps. The fists' empty lists mean no sound
        // from the attack range, not silence altogether.
        std::vector<A> steps[4];
    };
    const Case cases[] = {
        {ItemType::None,
         {{A::AttackNormal_1}, {A::AttackNormal_2}, {A::AttackNormal_3}, {A::AttackNormal_4}}},
        {ItemType::Sword, {{A::Slash_2}, {A::Slash_2}, {A::Slash_3}, {A::Slash_4}}},
        {ItemType::Punch, {{}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.weapon));
        attacker.TakeWeapon(c.weapon, 1);
        engine::Clock::Advance(2.0);
        for (int step = 0; step < 4; ++step) {
            Recover(victim);
            victim.AddHp(false, 1000, false);
            // Sounds never end by themselves here, so those of the last step must be stopped or
            // they would be heard again in this one.
            audio->StopAll();
            Swing();
            EXPECT_EQ(Heard(), c.steps[step]) << "step " << step + 1;
        }
    }
}

TEST_F(AttackSoundTest, ThePowerReleaseSoundsByTheWeaponHeld) {
    for (ItemType weapon : {ItemType::None, ItemType::Sword, ItemType::Punch}) {
        SCOPED_TRACE(ToString(weapon));
        Recover(victim);
        victim.AddHp(false, 1000, false);
        attacker.TakeWeapon(weapon, 1);
        ASSERT_TRUE(FramesUntil([&] { return attacker.CanAction(); }));
        attacker.PressAttack();
        // A prefix is enough, because with a weapon the name carries a suffix, as in
        // "power_2_sword".
        ASSERT_TRUE(
            FramesUntil([&] { return attacker.TrackName().rfind("power_2", 0) == 0; }, 400));
        // Stops what the light attack and the charge have started, so that only the release is
        // heard from here on.
        audio->StopAll();
        attacker.ReleaseAttack();
        ASSERT_TRUE(FramesUntil(
            [&] { return Playing(AudioType::Ultimate_1) || Playing(AudioType::Ultimate_2); }, 120));
        // The sword has the second sound to itself; bare hands and fists must have ended the wait
        // with the first.
        EXPECT_EQ(Playing(AudioType::Ultimate_2), weapon == ItemType::Sword);
        FramesUntil([&] { return attacker.characterState == CharacterState::Idle; }, 600);
    }
}

// A shot on the ground always opens a new combo and so sounds plain; so does the first shot
// of an air kick.
TEST_F(AttackSoundTest, AGunShotThatOpensAComboSoundsPlain) {
    attacker.TakeWeapon(ItemType::Gun, 2);
    engine::Clock::Advance(2.0);
    for (int shot = 0; shot < 2; ++shot) {
        audio->StopAll();
        Swing();
        EXPECT_TRUE(Playing(AudioType::GunNormal)) << "shot " << shot + 1;
        EXPECT_FALSE(Playing(AudioType::GunCombo)) << "shot " << shot + 1;
    }
    attacker.rb2D()->SetGravityScale(0.0f);
    attacker.transform().SetPosition({0.0f, 3.0f});
    Frames(2);
    // The combo window is over, so the shot fired from the air kick opens a combo as well.
    engine::Clock::Advance(2.0);
    audio->StopAll();
    attacker.characterState = CharacterState::OnJumping;
    attacker.Attack();
    // Waits for whichever gun sound comes first and then asks which it was, so a combo sound fails
    // the check below and does not just run out the wait.
    ASSERT_TRUE(FramesUntil(
        [&] { return Playing(AudioType::GunNormal) || Playing(AudioType::GunCombo); }, 60));
    EXPECT_TRUE(Playing(AudioType::GunNormal));
}

}  // namespace
}  // namespace velkarn::test
