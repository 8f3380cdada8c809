/*
 * Drives the real player template through its buttons, the keyboard and the wardrobe's events.
 * Most tests spawn a player, press something, and run physics steps until a state or an animation
 * track is reached. They then read targetVel, the velocity the player wishes for in that step,
 * along with the jump count. A press is mostly a wish that the next physics step acts on, so the
 * number of steps between a press and a check is part of what is tested.
 */
#include <SDL_events.h>

#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "tests/game/fighters/FighterFixture.h"

namespace velkarn::test {
namespace {

// The real player template on the tiny arena, driven by its buttons one physics step a frame.
class PlayerTest : public FighterFixture {
protected:
    // Config's static tables, among them the flag sprites that the dress tests fill, would
    // otherwise carry over from one test to another.
    PlayerTest() { Config::Reset(); }
    ~PlayerTest() override { Config::Reset(); }

    std::string TrackOf(const Character& c) const {
        return c.track0() ? c.track0()->animationName() : "";
    }
    // Jumps and runs until the first impulse has been given; answers its vertical speed.
    float JumpUp(Player& p) {
        // The wind-up comes first: the state turns to OnJumping when it ends, and the upward speed
        // may follow later, hence two waits. EXPECT is used because GoogleTest's ASSERT macros
        // need a function that returns void.
        p.JumpBtnClicked();
        EXPECT_TRUE(StepsUntil([&] { return p.characterState == CharacterState::OnJumping; }));
        EXPECT_TRUE(StepsUntil([&] { return p.targetVel().y > 0.0f; }));
        return p.targetVel().y;
    }
};

TEST_F(PlayerTest, IsTheInstanceAndAPlayer) {
    Player& p = SpawnPlayer();
    EXPECT_EQ(Player::instance.get(), &p);
    EXPECT_EQ(p.entityType(), EntityType::Player);
}

TEST_F(PlayerTest, MoveButtonsRunAndStopAndAHeldButtonWaitsWhileTheFighterCannotAct) {
    Player& p = SpawnPlayer();
    // The argument tells whether the press is to the left: false runs right with a positive speed,
    // true runs left.
    p.MoveBtnClicked(false);
    PhysicsSteps(3);
    EXPECT_EQ(p.characterState, CharacterState::Move);
    EXPECT_FLOAT_EQ(p.targetVel().x, p.speedMove);
    EXPECT_TRUE(p.facingRight);
    p.MoveBtnClicked(true);
    PhysicsSteps(2);
    EXPECT_FLOAT_EQ(p.targetVel().x, -p.speedMove);
    EXPECT_FALSE(p.facingRight);

    p.AttackedByLight(true, 2);  // staggered: the held button's wish stays as it was
    p.MoveBtnClicked(false);
    PhysicsSteps(2);
    EXPECT_TRUE(p.InStun());
    // The press to the right came during the stagger and was ignored, so the axis still holds -1
    // from the earlier press to the left.
    EXPECT_FLOAT_EQ(p.axisX, -1.0f);

    p.MoveBtnLeave();  // from now on the keyboard, untouched here
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(p.axisX, 0.0f);
    ASSERT_TRUE(StepsUntil([&] { return p.characterState == CharacterState::Idle; }));
    PhysicsSteps(2);
    EXPECT_FLOAT_EQ(p.targetVel().x, 0.0f);
}

// The move button stays held throughout, so it is the end of the match that stops the fighter, not
// a released button.
TEST_F(PlayerTest, OnceTheMatchIsOverAPlayerOnTheGroundStandsStill) {
    Player& p = SpawnPlayer();
    p.MoveBtnClicked(false);
    PhysicsSteps(3);
    ASSERT_EQ(p.characterState, CharacterState::Move);
    gm->gameState = GameState::End;
    PhysicsSteps(3);
    EXPECT_EQ(p.characterState, CharacterState::Idle);
    EXPECT_FLOAT_EQ(p.targetVel().x, 0.0f);
}

TEST_F(PlayerTest, AKnockBackIsTheBodysVelocityForExactlyOneStep) {
    Player& p = SpawnPlayer();
    bool facing = p.facingRight;
    p.AttackedByLight(true, 0);
    PhysicsSteps(1);
    // The throw is checked as a range, 180 to 220. It is positive, to the right, although the
    // fighter faces left. One step later the wished speed is back at zero, so the throw must not
    // be applied twice.
    EXPECT_GE(p.targetVel().x, 180.0f);
    EXPECT_LE(p.targetVel().x, 220.0f);
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(p.targetVel().x, 0.0f);
    EXPECT_EQ(p.facingRight, facing) << "a knock-back never turns the fighter";
}

TEST_F(PlayerTest, TheFirstJumpUsesTheFirstForceAndTheHighKickTheSecond) {
    Player& p = SpawnPlayer();
    p.JumpBtnClicked();
    PhysicsSteps(1);
    EXPECT_EQ(p.characterState, CharacterState::StartJump);
    EXPECT_EQ(p.jumpCnt, 1);
    PhysicsSteps(1);
    EXPECT_EQ(TrackOf(p), "jump_1");
    // The state is still StartJump here, so this press must neither count nor be kept for later.
    // That is why jumpCnt is still 1 once the fighter rises.
    p.JumpBtnClicked();  // refused during the wind-up
    EXPECT_TRUE(StepsUntil([&] { return p.characterState == CharacterState::OnJumping; }));
    EXPECT_TRUE(StepsUntil([&] { return p.targetVel().y > 0.0f; }));
    EXPECT_FLOAT_EQ(p.targetVel().y, p.jumpForce);
    EXPECT_EQ(p.jumpCnt, 1) << "the press during the wind-up was dropped";

    PhysicsSteps(3);
    // Now the fighter is in the air with one jump counted, so the same button starts the high kick
    // and the count goes to 2. The kick first holds the body still and then lifts it with
    // jumpForce2.
    p.JumpBtnClicked();
    PhysicsSteps(1);
    EXPECT_EQ(p.characterState, CharacterState::HighAttack);
    EXPECT_EQ(p.jumpCnt, 2);
    ASSERT_TRUE(StepsUntil([&] { return TrackOf(p) == "high_kick_1"; }));
    PhysicsSteps(1);
    EXPECT_EQ(p.targetVel(), (engine::Vec2{0.0f, 0.0f})) << "hangs through the wind-up";
    EXPECT_TRUE(StepsUntil([&] { return p.targetVel().y > 0.0f; }));
    EXPECT_FLOAT_EQ(p.targetVel().y, p.jumpForce2);
}

TEST_F(PlayerTest, AThirdPressInTheAirIsConsumedAndLandingEndsTheJumps) {
    Player& p = SpawnPlayer();
    JumpUp(p);
    PhysicsSteps(3);
    p.JumpBtnClicked();
    PhysicsSteps(1);
    ASSERT_EQ(p.characterState, CharacterState::HighAttack);
    // Nothing to strike: the kick falls back into the jump once the fighter comes down.
    ASSERT_TRUE(StepsUntil([&] { return p.characterState == CharacterState::OnJumping; }, 400));
    ASSERT_EQ(p.jumpCnt, 2);
    ASSERT_FALSE(p.IsOnGround());
    // With two jumps counted this press has nothing left to start. It must also be used up: if it
    // were kept, the fighter would jump again after landing, which the 20 steps at the end would
    // show.
    p.JumpBtnClicked();
    PhysicsSteps(1);
    EXPECT_EQ(p.characterState, CharacterState::OnJumping);
    EXPECT_EQ(p.jumpCnt, 2);
    ASSERT_TRUE(StepsUntil([&] { return p.characterState == CharacterState::Idle; }, 400));
    EXPECT_EQ(p.jumpCnt, 0);
    PhysicsSteps(20);
    EXPECT_EQ(p.characterState, CharacterState::Idle) << "the dropped press never comes back";
}

// The jump count goes back to 0 on landing from a jump, but a wind-up broken off by a hit leaves
// it at 1. The next press therefore counts as the second jump even on the ground, and rises with
// jumpForce2 instead of jumpForce.
TEST_F(PlayerTest, AJumpOnTheGroundWithOneJumpCountedIsAHighKick) {
    Player& p = SpawnPlayer();
    p.JumpBtnClicked();
    PhysicsSteps(1);
    ASSERT_EQ(p.characterState, CharacterState::StartJump);
    p.AttackedByLight(true, 1);  // the wind-up is cut short; the stagger ends on the ground
    ASSERT_TRUE(StepsUntil([&] { return p.characterState == CharacterState::Idle; }));
    ASSERT_EQ(p.jumpCnt, 1);
    p.JumpBtnClicked();
    PhysicsSteps(1);
    EXPECT_EQ(p.characterState, CharacterState::HighAttack);
    EXPECT_TRUE(StepsUntil([&] { return p.targetVel().y > 0.0f; }));
    EXPECT_FLOAT_EQ(p.targetVel().y, p.jumpForce2);
}

// Unlike the test above, no physics step runs between the press and the hit. The jump has not
// begun, so the count stays 0, and the press must not come back when the stagger ends.
TEST_F(PlayerTest, AJumpPressOvertakenByAStaggerIsDropped) {
    Player& p = SpawnPlayer();
    p.JumpBtnClicked();          // waits for the next physics step...
    p.AttackedByLight(true, 1);  // ...and a hit lands first
    PhysicsSteps(1);
    EXPECT_EQ(p.characterState, CharacterState::Attacked);
    EXPECT_EQ(p.jumpCnt, 0);
    ASSERT_TRUE(StepsUntil([&] { return p.characterState == CharacterState::Idle; }));
    PhysicsSteps(20);
    EXPECT_EQ(p.characterState, CharacterState::Idle);
    EXPECT_EQ(p.jumpCnt, 0);
}

TEST_F(PlayerTest, TheHighKickStrikesWhatItMeetsOnceAndLandsFromTheKick) {
    Player& p = SpawnPlayer();
    JumpUp(p);
    PhysicsSteps(4);
    engine::Vec2 at = p.transform().position();
    TestFighter& victim = Spawn(at.x - 0.9f);
    // Without gravity the victim stays where it is put, 0.9 in front of the left-facing player and
    // 0.5 higher, while the kick winds up. It is spawned on the ground first and then lifted into
    // the kick's way.
    victim.rb2D()->SetGravityScale(0.0f);
    victim.transform().SetPosition({at.x - 0.9f, at.y + 0.5f});
    int before = victim.currentHp();
    p.JumpBtnClicked();
    ASSERT_TRUE(StepsUntil([&] { return victim.InStun(); }, 120));
    EXPECT_EQ(before - victim.currentHp(), 4);
    EXPECT_EQ(victim.attackedTh(), 0) << "a knock-down";
    EXPECT_EQ(TrackOf(p), "high_kick_3");
    EXPECT_TRUE(StepsUntil([&] { return p.characterState == CharacterState::Idle; }, 400));
    EXPECT_EQ(p.jumpCnt, 0);
    // Measured again after landing, this time from full health: the loss is still 4, so the rest
    // of the kick did not strike a second time.
    EXPECT_EQ(victim.hp - victim.currentHp(), 4) << "one strike per kick";
}

TEST_F(PlayerTest, TheAirKickDivesForwardAndEndsOnLanding) {
    Player& p = SpawnPlayer();
    JumpUp(p);
    // Pressed and let go without a step in between: a tap is enough, and the state changes at once
    // instead of waiting for physics.
    p.AttackBtnClicked();
    p.AttackBtnUp();
    ASSERT_EQ(p.characterState, CharacterState::AirAttack);
    ASSERT_TRUE(StepsUntil([&] { return TrackOf(p) == "air_kick_2"; }));
    // Read before the step, because the dive takes 5 off the speed the body has at that moment. A
    // body rising at 2, for example, would be given -3.
    float vy = p.rb2D()->velocity().y;
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(p.targetVel().x, -p.speedMove) << "forward is the way it faces (left)";
    EXPECT_FLOAT_EQ(p.targetVel().y, vy - 5.0f);
    ASSERT_TRUE(StepsUntil([&] { return p.characterState != CharacterState::AirAttack; }, 400));
    EXPECT_EQ(p.characterState, CharacterState::Idle);
    EXPECT_EQ(p.jumpCnt, 0);
}

// Both kinds of endless gun are run through the same steps: id 2, and id 1 with fakeItem set. They
// differ in the firing track they play. The attack button is held from the air kick through the
// landing, so the kick passes into firing without a new press.
TEST_F(PlayerTest, AnEndlessGunLandedInAnAirKickFiresWhileHeldAndStopsWhenLetGo) {
    for (bool advert : {true, false}) {
        SCOPED_TRACE(advert ? "advert gun" : "template's endless gun");
        Player& p = SpawnPlayer(advert ? -10.0f : 10.0f);
        // Set before the weapon is taken, so that the gun is already an endless one when it
        // arrives.
        p.fakeItem = !advert;
        p.TakeWeapon(ItemType::Gun, advert ? 2 : 1);
        JumpUp(p);
        p.AttackBtnClicked();  // held on
        ASSERT_EQ(p.characterState, CharacterState::AirAttack);
        ASSERT_TRUE(StepsUntil([&] { return p.IsOnGround(); }, 400));
        std::string firing = advert ? "attack_2_gun2" : "attack_2_gun";
        EXPECT_TRUE(StepsUntil([&] { return TrackOf(p) == firing; }, 60));
        // Sixty steps of firing show that the gun neither runs dry nor ends the attack by itself
        // while the button is down.
        PhysicsSteps(60);
        EXPECT_EQ(p.characterState, CharacterState::AirAttack) << "fires on while held";
        p.AttackBtnUp();
        PhysicsSteps(2);
        EXPECT_EQ(p.characterState, CharacterState::Idle);
        EXPECT_EQ(p.jumpCnt, 0);
        engine.Destroy(p.gameObject());
        PhysicsSteps(1);
    }
}

TEST_F(PlayerTest, ThePowerReleaseDashesForwardAtAFixedSpeed) {
    Player& p = SpawnPlayer();
    p.MoveBtnClicked(true);  // the charge holds the fighter however the button is held
    p.AttackBtnClicked();
    ASSERT_TRUE(StepsUntil([&] { return TrackOf(p) == "power_3"; }, 400));
    // The move button is still held at this point, yet the charge keeps the sideways speed at
    // zero. After the release the dash goes at 10 to the left, the way the fighter faces.
    EXPECT_FLOAT_EQ(p.targetVel().x, 0.0f);
    p.AttackBtnUp();
    ASSERT_TRUE(StepsUntil([&] { return TrackOf(p) == "power_5"; }, 60));
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(p.targetVel().x, -10.0f);
}

TEST_F(PlayerTest, InTheAirAWallInFrontStopsTheSidewaysMoveButNotAKnockBack) {
    Player& p = SpawnPlayer();
    // The wall's centre is at -1.1 and it is one unit wide, so its near face is at x = -0.6. It
    // reaches from the ground to y = 8, so the player is still beside it when in the air.
    Block("Wall", {-1.1f, 4.0f}, {1.0f, 8.0f});  // just clear of the body, in front of it
    JumpUp(p);
    p.MoveBtnClicked(true);
    PhysicsSteps(2);
    EXPECT_FLOAT_EQ(p.targetVel().x, 0.0f);
    p.AttackedByLight(true, 0);  // a knock-back still throws it
    PhysicsSteps(1);
    EXPECT_GE(p.targetVel().x, 180.0f);
}

TEST_F(PlayerTest, TheKeyboardSteersJumpsAndAttacks) {
    // The events go straight to HandleEvent instead of through SDL's queue, so a key changes
    // exactly where the test says and no window is needed for it.
    auto& input = engine.AddSystem<engine::InputSystem>(engine);
    auto key = [&](Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.keysym.scancode = code;
        input.HandleEvent(e);
    };
    Player& p = SpawnPlayer();
    key(SDL_KEYDOWN, SDL_SCANCODE_D);
    PhysicsSteps(3);
    EXPECT_EQ(p.characterState, CharacterState::Move);
    EXPECT_FLOAT_EQ(p.targetVel().x, p.speedMove);
    key(SDL_KEYUP, SDL_SCANCODE_D);
    PhysicsSteps(3);
    EXPECT_EQ(p.characterState, CharacterState::Idle);

    key(SDL_KEYDOWN, SDL_SCANCODE_J);
    PhysicsSteps(2);
    EXPECT_EQ(p.characterState, CharacterState::Attack);
    // Let go after two steps, long before a charge could build up, so the attack runs out and ends
    // in Idle.
    key(SDL_KEYUP, SDL_SCANCODE_J);
    ASSERT_TRUE(StepsUntil([&] { return p.characterState == CharacterState::Idle; }));
    EXPECT_NE(p.characterState, CharacterState::PowerAttack) << "a tap does not charge";

    key(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    PhysicsSteps(3);
    EXPECT_EQ(p.jumpCnt, 1);
}

// The wardrobe's events, with a roster and a saved choice.
class PlayerDressTest : public PlayerTest {
protected:
    PlayerDressTest() {
        // The roster gives the colours their names. A skin that is not a colour listed here, such
        // as Blaze below, is shown under its own name.
        gm->characterInfoes = {{SkinColor::Blue, "Bluebird"}, {SkinColor::Red, "Redcap"}};
    }
    // The flags have no shapes, since the tests compare which sprite is shown and not what it
    // looks like.
    static SpritePtr Flag(const char* name) {
        return engine::Sprite::FromShapes(name, 2, 2, 1.0f, {}, {});
    }
};

TEST_F(PlayerDressTest, TheWardrobesChoicesAreWornAtOnceUntilThePlayerIsDisabled) {
    Player& p = SpawnPlayer();
    int hpBefore = p.currentHp();
    // The saved choice must be written before the event is posted: this event carries no value, so
    // the player takes the skin from the preferences.
    engine::Prefs::SetString("CurrentSkin", "Blue");
    EventDispatcherExtension::PostEvent(nullptr, EventID::SkinPicked);
    EXPECT_EQ(p.skinName, "Blue");
    EXPECT_EQ(p.playerName, "Bluebird") << "the roster's name for the colour";
    EXPECT_TRUE(p.hatAnim->gameObject().activeSelf());
    EXPECT_EQ(p.currentHp(), hpBefore) << "a change of look leaves health alone";

    engine::Prefs::SetString("CurrentSkin", "Blaze");
    EventDispatcherExtension::PostEvent(nullptr, EventID::SkinPicked, std::string("Blaze"));
    EXPECT_EQ(p.skinName, "Blaze");
    // A set replaces the whole look but still has a colour behind it, here Red. The hat is hidden,
    // until the next event picks one and shows it over the set.
    EXPECT_EQ(p.skinColor, "Red");
    EXPECT_EQ(p.playerName, "Blaze") << "a set's own name";
    EXPECT_FALSE(p.hatAnim->gameObject().activeSelf()) << "no hat over a set";

    EventDispatcherExtension::PostEvent(nullptr, EventID::HatPicked, std::int32_t{7});
    EXPECT_TRUE(p.hatAnim->gameObject().activeSelf());
    ASSERT_TRUE(p.hatAnim->GetCurrent(0));
    // The hat's number becomes an animation name of two digits: 7 gives "07".
    EXPECT_EQ(p.hatAnim->GetCurrent(0)->animationName(), "07");

    // The skin goes back to Blue, whose roster name is Bluebird, so the name Ana can only come
    // from the saved one.
    engine::Prefs::SetString("CurrentCharName", "Ana");
    engine::Prefs::SetString("CurrentSkin", "Blue");
    EventDispatcherExtension::PostEvent(nullptr, EventID::SkinPicked);
    EXPECT_EQ(p.playerName, "Ana") << "a chosen name wins";

    // Disabling must end the subscription. The skin stays Blue although the saved choice is now
    // Red and the event is posted again.
    p.gameObject().SetActive(false);
    engine::Prefs::SetString("CurrentSkin", "Red");
    EventDispatcherExtension::PostEvent(nullptr, EventID::SkinPicked);
    EXPECT_EQ(p.skinName, "Blue") << "a disabled player no longer listens";
}

// The colour Red has a flag in both tables. With no saved country the one in NameFlagSprirePair is
// shown. A saved name found there, "vn", shows that country's flag, and one that is not found,
// "atlantis", leaves the flag from FlagSprites.
TEST_F(PlayerDressTest, TheFlagIsTheChosenCountryOrTheColoursAndAGoneCountryKeepsTheColours) {
    SpritePtr base = Flag("base"), own = Flag("red_own"), country = Flag("vn");
    Config::FlagSprites["Red"] = base;
    Config::NameFlagSprirePair["Red"] = own;
    Config::NameFlagSprirePair["vn"] = country;
    struct Case {
        const char* saved;
        SpritePtr shown;
    };
    for (const Case& c : {Case{"", own}, Case{"vn", country}, Case{"atlantis", base}}) {
        SCOPED_TRACE(c.saved);
        engine::Prefs::SetString("PlayerFlagName", c.saved);
        Player& p = SpawnPlayer();
        EXPECT_EQ(p.flagImg->sprite, c.shown);
        // The flag is chosen when a player is spawned, so each row needs a new one, and the old
        // one is removed first.
        engine.Destroy(p.gameObject());
        PhysicsSteps(1);
    }
}

// A trial id of -1 means that no hat is on trial, so the picked hat 3 is worn as "03". With 5 on
// trial, "05" is worn while the picked hat is still saved.
TEST_F(PlayerDressTest, TheHatOnTrialWinsOverThePickedOne) {
    struct Case {
        int trial;
        const char* worn;
    };
    engine::Prefs::SetInt("PickedHat", 3);
    for (const Case& c : {Case{-1, "03"}, Case{5, "05"}}) {
        engine::Prefs::SetInt("TrialHatId", c.trial);
        Player& p = SpawnPlayer();
        // Stops the test if no hat animation is playing, since the next line reads through the
        // track.
        ASSERT_TRUE(p.hatAnim->GetCurrent(0));
        EXPECT_EQ(p.hatAnim->GetCurrent(0)->animationName(), c.worn) << c.trial;
        engine.Destroy(p.gameObject());
        PhysicsSteps(1);
    }
}

}  // namespace
}  // namespace velkarn::test
