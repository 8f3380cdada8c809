/*
 * Puts pickups into fighters' bodies on the small arena and checks what the fighter gains, what is
 * paid and whether the item stays. The table tests spawn a new fighter further along x for each
 * row, place an item on it, run two frames so that the touch is handled, and compare. The advert
 * weapon tests first set up the platform services and two managers, because touching the gun there
 * opens an advert, and the outcome is checked after that advert is closed.
 */
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/PlatformServices.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/match/Item.h"
#include "game/scenes/ItemTemplate.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/CoinView.h"
#include "tests/game/fighters/FighterFixture.h"
#include "tests/support/TempDir.h"

namespace velkarn::test {
namespace {

class PickupTest : public FighterFixture {
protected:
    // Config's values are static and outlive a test, so they are reset on both sides: a flag such
    // as ShowingRewardedAd left set by one test must not reach the next.
    PickupTest() { Config::Reset(); }
    ~PickupTest() override { Config::Reset(); }

    // A pickup put into the fighter's body: it is touched on the next physics step.
    Item& PutOn(const Character& fighter, ItemType type, std::int32_t id) {
        // The fighter's position is at its feet, so one unit up lies inside the body and the touch
        // needs no movement.
        engine::Vec2 at = fighter.transform().position() + engine::Vec2{0.0f, 1.0f};
        return *Item::Put(ItemTemplate::Pickup(), at, type, id);
    }
};

TEST_F(PickupTest, WeaponsAreTakenUnlessAnAdvertWeaponIsHeldOrOnOffer) {
    struct Case {
        const char* what;
        EntityType kind;
        ItemType holding;
        std::int32_t holdingId;
        ItemType lying;
        std::int32_t lyingId;
        ItemType after;
        std::int32_t afterId;
        bool taken, notice;
    };
    // Id 2 marks the advert weapons in these rows, id 1 the ordinary ones. Row three, for example:
    // a fighter holding Punch 2 stands on Sword 1, still holds Punch 2 afterwards, and the sword
    // stays live without a notice.
    const Case cases[] = {
        {"bare hands take a sword", EntityType::Enemy, ItemType::None, 0, ItemType::Sword, 1,
         ItemType::Sword, 1, true, false},
        {"a gun is swapped for fists", EntityType::Player, ItemType::Gun, 1, ItemType::Punch, 1,
         ItemType::Punch, 1, true, false},
        {"the advert fists are kept", EntityType::Enemy, ItemType::Punch, 2, ItemType::Sword, 1,
         ItemType::Punch, 2, false, false},
        {"the AI leaves the advert gun", EntityType::Enemy, ItemType::None, 0, ItemType::Gun, 2,
         ItemType::None, 0, false, false},
        {"no advert ready for the player", EntityType::Player, ItemType::None, 0, ItemType::Gun, 2,
         ItemType::None, 0, false, true},
    };
    float x = -25.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fighters of earlier rows stay in the arena, so the rows stand six units apart (-19, -13,
        // -7, -1, 5) and an item is met by its own fighter.
        x += 6.0f;
        TestFighter& f = Spawn(x, c.kind);
        Frames(2);
        if (c.holding != ItemType::None) f.TakeWeapon(c.holding, c.holdingId);
        Item& item = PutOn(f, c.lying, c.lyingId);
        Frames(2);
        EXPECT_EQ(f.hasItemType, c.after);
        EXPECT_EQ(f.itemId(), c.afterId);
        EXPECT_EQ(item.isLive, !c.taken);
        EXPECT_EQ(item.adText->activeInHierarchy(), c.notice);
    }
}

TEST_F(PickupTest, ApplesHealWithinTheLimitsAndCoinsPayOnlyThePlayerInPlay) {
    struct Case {
        const char* what;
        EntityType kind;
        GameState state;
        bool fakeDamage;
        ItemType type;
        int hurt;  // health below the most before the touch
        int healed, paid;
    };
    // Healing stops at full health: a golden apple gives 10 after a loss of 12, but 3 after a loss
    // of 3. A plain apple gives 5 of the 7 lost.
    const Case cases[] = {
        {"apple", EntityType::Enemy, GameState::Playing, false, ItemType::Apple, 7, 5, 0},
        {"golden apple, up to the most", EntityType::Player, GameState::Playing, false,
         ItemType::GoldendApple, 3, 3, 0},
        {"golden apple", EntityType::Player, GameState::Playing, false, ItemType::GoldendApple, 12,
         10, 0},
        {"no healing once the match is over", EntityType::Enemy, GameState::End, true,
         ItemType::Apple, 7, 0, 0},
        {"the player's coin", EntityType::Player, GameState::Playing, false, ItemType::Coin, 0, 0,
         10},
        {"an AI's coin", EntityType::Enemy, GameState::Playing, false, ItemType::Coin, 0, 0, 0},
        {"a coin after the end", EntityType::Player, GameState::End, true, ItemType::Coin, 0, 0, 0},
    };
    float x = -25.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 6.0f;
        // The row before may have left the match at End. The fighter is spawned and hurt in a
        // running match, and the row's own state is set just before the touch.
        gm->gameState = GameState::Playing;
        gm->fakeDamage = false;
        TestFighter& f = Spawn(x, c.kind);
        Frames(2);
        f.AddHp(false, -c.hurt, false);
        gm->gameState = c.state;
        gm->fakeDamage = c.fakeDamage;
        // The balance and the match's coins carry over from row to row, so the checks compare
        // differences, not totals.
        const int hp = f.currentHp(), balance = CoinView::Balance(), gameCoin = gm->gameCoin;
        Item& item = PutOn(f, c.type, Item::kSkyDrop);
        Frames(2);
        EXPECT_EQ(f.currentHp() - hp, c.healed);
        EXPECT_EQ(CoinView::Balance() - balance, c.paid);
        EXPECT_EQ(gm->gameCoin - gameCoin, c.paid);
        EXPECT_FALSE(item.isLive) << "taken whoever touches it";
        EXPECT_TRUE(gm->items().empty());
    }
}

// The tile's top is at y = 1, half its height above its centre at 0.5. The apple falls onto it
// from y = 3, and an equal height half a second later proves that it has come to rest. The fighter
// is spawned at x = 14, clear of the tile (8.5 to 11.5), and then moved onto its top, where the
// apple lies.
TEST_F(PickupTest, ADropRestingOnADamageTileCanStillBeTaken) {
    Block("DamageOverTime", {10.0f, 0.5f}, {3.0f, 1.0f});
    Item& apple = *Item::Put(ItemTemplate::Pickup(), {10.0f, 3.0f}, ItemType::Apple, 1);
    Seconds(4.0f);
    ASSERT_TRUE(apple.isLive);
    float restY = apple.transform().position().y;
    Seconds(0.5f);
    ASSERT_FLOAT_EQ(apple.transform().position().y, restY);
    TestFighter& f = Spawn(14.0f);
    f.transform().SetPosition({10.0f, 1.0f});
    Frames(2);
    EXPECT_FALSE(apple.isLive);
}

// The advert weapon at the reward point, with a house advert network whose adverts are ready.
class AdvertWeaponTest : public PickupTest {
protected:
    // With no load delay an advert is ready at once, and it runs for one second. The services are
    // added before the managers are created.
    AdvertWeaponTest() {
        engine::SettingsData settings;
        settings.ads.loadDelaySeconds = 0.0f;
        settings.ads.rewardedSeconds = 1.0f;
        settings.notifications.desktop = false;
        platform = &engine.AddSystem<engine::PlatformServices>(engine, settings, dir.path(), false);
        engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        auto& analytics = engine.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
        // Its start-up check answers from a thread of its own.
        for (int i = 0; i < 5000 && !analytics.inited; ++i) {
            // The sleep gives the other thread real time and the frame lets the engine run on. The
            // loop gives up after 5000 turns, and the check below then reports it.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
        EXPECT_TRUE(analytics.inited);
    }
    // The analytics file's lines, which name the advert placements shown.
    std::string AnalyticsLog() const {
        std::ifstream in(platform->analytics().file());
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Watches the advert to its end.
    void WatchAdvert() {
        // A little longer than the advert's one second, so the close button is pressed after the
        // reward is due. The two frames let the result reach the game.
        Seconds(1.1f);
        platform->ads().PressClose();
        Frames(2);
    }

    TempDir dir;
    engine::PlatformServices* platform = nullptr;
};

TEST_F(AdvertWeaponTest, TheWeaponIsHandedOverOnlyIfPlayerAndPickupAreStillThere) {
    enum class During { Nothing, PlayerDies, PickupGoes, PickupHandedOutAgain };
    struct Case {
        const char* what;
        During during;
        bool armed;
    };
    const Case cases[] = {
        {"watched", During::Nothing, true},
        {"the player died", During::PlayerDies, false},
        {"someone took the pickup", During::PickupGoes, false},
        {"the pickup came back as another", During::PickupHandedOutAgain, false},
    };
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x += 8.0f;
        Player& player = SpawnPlayer(x);
        Frames(2);
        // The button is held when the advert opens, so that the check below can show it was let
        // go.
        player.MoveBtnClicked(true);
        Item& gun = PutOn(player, ItemType::Gun, Item::kRewardWeapon);
        ASSERT_TRUE(FramesUntil([] { return Config::ShowingRewardedAd; }, 10));
        if (c.during == During::PlayerDies) player.AddHp(false, -1000, true);
        if (c.during == During::PickupGoes) gun.DestroyItem();
        if (c.during == During::PickupHandedOutAgain) {
            gun.DestroyItem();
            // The same instance id proves that the destroyed pickup's object was reused. Without
            // that, this row would not test a stale reference: gun now refers to the new pickup,
            // which must be neither taken nor given.
            ASSERT_EQ(
                PutOn(player, ItemType::Gun, Item::kRewardWeapon).gameObject().GetInstanceID(),
                gun.gameObject().GetInstanceID());
        }
        WatchAdvert();
        EXPECT_EQ(player.hasItemType == ItemType::Gun, c.armed);
        if (c.armed) {
            EXPECT_NE(AnalyticsLog().find("\"GetGun2\""), std::string::npos);
            EXPECT_EQ(player.itemId(), Item::kRewardWeapon);
            EXPECT_FALSE(gun.isLive);
            EXPECT_FALSE(player.movePressed) << "the move button let go under the advert";
        }
        if (c.during == During::PickupHandedOutAgain) {
            EXPECT_TRUE(gun.isLive) << "the pickup it has become stays where it is";
        }
        // The player and any pickup still lying are removed, and a frame is run, before the next
        // row spawns its own.
        engine.Destroy(player.gameObject());
        if (gun.isLive) gun.DestroyItem();
        Frames(1);
    }
}

}  // namespace
}  // namespace velkarn::test
