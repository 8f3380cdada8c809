/*
 * Puts pickups into the fixture's arena through Item::Put and checks their whole course: look and
 * size on being placed, the fall, coming to rest, the return to the pool and the notice text. Put
 * and Listed carry the common steps, the second reading the manager's own list of lying items.
 * Time moves on by simulated seconds or frames between the checks, so each expectation belongs to
 * the moment reached by the waits before it.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Item.h"
#include "game/scenes/ItemTemplate.h"
#include "tests/support/ArenaFixture.h"

namespace velkarn::test {
namespace {

class ItemTest : public ArenaFixture {
protected:
    Item& Put(ItemType type, std::int32_t id, engine::Vec2 at) {
        Item* item = Item::Put(ItemTemplate::Pickup(), at, type, id);
        EXPECT_NE(item, nullptr);
        return *item;
    }
    static bool Listed(const Item& item) {
        // Compares addresses, so the answer is about this very object and not about another pickup
        // of the same type.
        for (const auto& lying : GameManager::instance->items()) {
            if (lying == &item) return true;
        }
        return false;
    }
    static bool NoticeShown(const Item& item) { return item.adText->activeInHierarchy(); }
};

TEST_F(ItemTest, InitGivesEachTypeAndKindItsLookSizeAndFall) {
    struct Case {
        ItemType type;
        std::int32_t id;
        float scale, boxHeight;
        bool falls;
        std::int32_t coin;
        const char* picture;
    };
    const Case cases[] = {
        {ItemType::Coin, 1, 1.0f, 0.64f, true, 10, "Coin_1"},
        {ItemType::Punch, 1, 1.1f, 0.64f, true, 0, "Punch_1"},
        {ItemType::Apple, 1, 1.7f, 0.64f, true, 0, "Apple_1"},
        {ItemType::Gun, 1, 1.7f, 0.64f, true, 0, "Gun_1"},
        {ItemType::Gun, 2, 1.0f, 1.4f, false, 0, "Gun_2"},
    };
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // Steps before placing: the five cases stand at x = -15, -10, -5, 0 and 5, apart from each
        // other while they fall.
        x += 5.0f;
        Item& item = Put(c.type, c.id, {x, 5.0f});
        EXPECT_TRUE(item.isLive);
        EXPECT_TRUE(Listed(item));
        EXPECT_FLOAT_EQ(item.transform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(item.GetComponent<engine::BoxCollider2D>()->size().y, c.boxHeight);
        EXPECT_TRUE(item.GetComponent<engine::BoxCollider2D>()->isTrigger());
        EXPECT_EQ(item.CoinValue, c.coin);
        ASSERT_NE(item.picture->sprite, nullptr);
        EXPECT_EQ(item.picture->sprite->name, c.picture);
        Seconds(0.5f);
        // Each case starts at y = 5, so a height under 4.99 after half a second means it has begun
        // to fall. The second kind of gun is expected to hang where it was put.
        EXPECT_EQ(item.transform().position().y < 4.99f, c.falls);
    }
}

TEST_F(ItemTest, ASkyDropComesToRestOnTheGroundOrADamageTile) {
    Block("DamageOverTime", {10.0f, 0.5f}, {2.0f, 1.0f});
    Item& onGround = Put(ItemType::Apple, 1, {-5.0f, 2.0f});
    Item& onLava = Put(ItemType::Coin, 1, {10.0f, 3.0f});
    Seconds(4.0f);
    float groundY = onGround.transform().position().y;
    float lavaY = onLava.transform().position().y;
    EXPECT_GT(groundY, 0.0f);
    EXPECT_GT(lavaY, 1.0f);
    // Two readings two seconds apart tell a pickup at rest from one that is still sinking slowly.
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(onGround.transform().position().y, groundY);
    EXPECT_FLOAT_EQ(onLava.transform().position().y, lavaY);
    EXPECT_TRUE(onLava.isLive);
    EXPECT_TRUE(Listed(onLava));
}

TEST_F(ItemTest, ADropIntoAKillZoneGoesBackToThePoolAndIsHandedOutAgain) {
    Block("Die", {20.0f, 0.5f}, {2.0f, 1.0f});
    Item& item = Put(ItemType::Sword, 1, {20.0f, 2.0f});
    ASSERT_TRUE(FramesUntil([&] { return !item.isLive; }, 300));
    EXPECT_FALSE(Listed(item));
    EXPECT_FALSE(item.gameObject().activeSelf());
    Item& again = Put(ItemType::Coin, 1, {0.0f, 4.0f});
    // The same address shows that the object came out of the pool; the checks after it show that
    // the live flag, place and scale were set anew for the coin.
    EXPECT_EQ(&again, &item);
    EXPECT_TRUE(again.isLive);
    EXPECT_EQ(again.transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(again.transform().localScale().x, 1.0f);
}

TEST_F(ItemTest, EachShowTextHidesTheNoticeOneSecondAfterItsOwnStart) {
    Item& item = Put(ItemType::Gun, 2, {0.0f, 3.0f});
    EXPECT_FALSE(NoticeShown(item));
    item.ShowText();
    EXPECT_TRUE(NoticeShown(item));
    Seconds(0.5f);
    item.ShowText();
    // Now 0.95 s after the first call, so its second is not quite over.
    Seconds(0.45f);
    EXPECT_TRUE(NoticeShown(item));
    Seconds(0.1f);
    EXPECT_FALSE(NoticeShown(item)) << "the first call's second is over";
    // The third call comes at 1.05 s. The second one, made at 0.5 s, still has its hiding due at
    // 1.5 s, and a new call does not cancel that: shown at 1.40 s, hidden at 1.55 s.
    item.ShowText();
    Seconds(0.35f);
    EXPECT_TRUE(NoticeShown(item));
    Seconds(0.15f);
    EXPECT_FALSE(NoticeShown(item)) << "the second call's second is over, this one's is not";
    // Taken while shown: the notice goes with it and does not come back with the next use.
    item.DestroyItem();
    Item& again = Put(ItemType::Gun, 2, {0.0f, 3.0f});
    EXPECT_FALSE(NoticeShown(again));
}

}  // namespace
}  // namespace velkarn::test
