/*
 * Runs a match with its fighters switched off and watches what the manager drops: a first weapon
 * at the reward point, then a pickup from the sky at each two-second tick. The waits stop just
 * before or after a tick, so each count belongs to a known number of ticks. Sky drops are told
 * from the first weapon by itemId, 1 against 2. Arena has to come before Start, because the first
 * frame inside Start places the fighters on the arena's columns.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/Camera.h"
#include "tests/game/match/MatchFixture.h"

namespace velkarn::test {
namespace {

class MatchDrops : public MatchFixture {
protected:
    MatchDrops() {
        auto& cameraGo = engine.CreateObject("Main Camera");
        cameraGo.tag = "MainCamera";
        camera = &cameraGo.AddComponent<engine::Camera>();
        // Half the height of the view, so its top edge is 6 above the camera's centre; the drop
        // height below is worked out from it.
        camera->orthographicSize = 6.0f;
    }
    // The fighters are put away, so that nobody takes what falls.
    void Start() {
        // The fighters come into being in this frame; before it there would be nobody to put away.
        Frames(1);
        for (Character* fighter : Fighters()) fighter->gameObject().SetActive(false);
        dispatcher->PostEvent(EventID::StartGame, nullptr);
    }
    std::vector<Item*> SkyDrops() const {
        std::vector<Item*> out;
        for (const auto& item : gm->items()) {
            // Leaves out the first weapon, whose itemId is 2, and passes over empty handles.
            if (item && item->itemId == 1) out.push_back(item.get());
        }
        return out;
    }
    // What a fighter does when it takes a pickup.
    static void Take(Item& item) { item.DestroyItem(); }

    engine::Camera* camera = nullptr;
};

TEST_F(MatchDrops, TheFirstWeaponLiesAtTheRewardPointHalfASecondIn) {
    ArenaSketch sketch{{std::string(21, '#')}, -10};
    sketch.points = {"AdReward"};
    Map& arena = Arena(sketch);
    // Moved after the arena was scanned but before the first frame: the weapon has to follow the
    // point's place at that later time, not the one it was built with.
    arena.adRewardTf->transform().SetPosition({2.0f, 3.0f});
    Frames(1);
    // The two waits enclose the half second: nothing at 0.45 s, the weapon at 0.55 s.
    Seconds(0.45f);
    EXPECT_TRUE(gm->items().empty());
    Seconds(0.1f);
    ASSERT_EQ(gm->items().size(), 1u);
    Item& weapon = *gm->items().front();
    EXPECT_EQ(weapon.itemId, 2);
    EXPECT_TRUE(weapon.itemType == ItemType::Gun || weapon.itemType == ItemType::Sword ||
                weapon.itemType == ItemType::Punch);
    EXPECT_EQ(weapon.transform().position(), (engine::Vec2{2.0f, 3.0f}));
    EXPECT_TRUE(weapon.gameObject().activeSelf());
}

TEST_F(MatchDrops, AnArenaWithoutARewardPointGetsNoFirstWeapon) {
    Arena();
    Seconds(1.0f);
    EXPECT_TRUE(gm->items().empty());
}

TEST_F(MatchDrops, EveryTwoSecondsAPickupFallsNeverTheSameTypeTwiceRunning) {
    Arena();
    Start();
    // Stops 0.05 s short of the first tick. Each further two seconds then passes exactly one tick:
    // the first check is at 3.95 s, after the tick at 2 s and before the one at 4 s.
    Seconds(1.95f);
    EXPECT_TRUE(SkyDrops().empty());
    std::set<ItemType> seen;
    ItemType last = ItemType::None;
    for (int drop = 0; drop < 40; ++drop) {
        Seconds(2.0f);
        std::vector<Item*> fallen = SkyDrops();
        ASSERT_EQ(fallen.size(), 1u) << "drop " << drop;
        ItemType type = fallen.front()->itemType;
        EXPECT_NE(type, last) << "drop " << drop;
        EXPECT_NE(type, ItemType::None);
        seen.insert(type);
        last = type;
        // Taken before the next tick, so the list holds one sky drop at each check and the limit
        // of ten is never reached.
        Take(*fallen.front());
    }
    EXPECT_EQ(seen.size(), 6u) << "every kind of pickup falls";
}

TEST_F(MatchDrops, TenPickupsLyingHoldTheDropsBackUntilOneIsTaken) {
    Arena();
    Start();
    // 20.05 s, just past the tenth tick at 20 s. This arena has no reward point, so the ten are
    // sky drops alone.
    Seconds(2.05f + 2.0f * 9);
    ASSERT_EQ(gm->items().size(), 10u);
    Seconds(2.0f);
    EXPECT_EQ(gm->items().size(), 10u) << "ten lying: that tick drops nothing";
    Take(*gm->items().front());
    Seconds(2.0f);
    EXPECT_EQ(gm->items().size(), 10u) << "the next tick drops again";
    // Counts drops made: ten, none at the tick that was held back, then one more. Taking a pickup
    // does not lower it.
    EXPECT_EQ(gm->pickupsDropped(), 11);
}

struct RangeCase {
    const char* what;
    float cameraX;
    bool viewBesideArena;  // then the whole width of the columns left
};
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.what;
}
class DropRange : public MatchDrops, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(DropRange, DropsFallAcrossTheViewOverWhatIsLeftOfTheArena) {
    const RangeCase& c = GetParam();
    Map& arena = Arena(ArenaSketch{{std::string(101, '#')}, -50});
    camera->transform().SetPosition({c.cameraX, 1.0f});
    Start();
    // Only the columns the enemies left bound the drops.
    float low = arena.maxPos.begin()->second.x;
    float high = arena.maxPos.rbegin()->second.x;
    // The drops fall where view and columns overlap. A view centred on -50 reaches past the left
    // end, so its low bound is the first column and its high bound half a view width right of -50.
    // A view at 300 overlaps nothing, and the whole width counts.
    if (!c.viewBesideArena) {
        float halfWidth = camera->ViewWidth() / 2.0f;
        low = std::max(low, c.cameraX - halfWidth);
        high = std::min(high, c.cameraX + halfWidth);
    }
    // Started at the opposite ends, so that the first drop sets both.
    float seenLow = high, seenHigh = low;
    for (int drop = 0; drop < 30; ++drop) {
        // Stops on the frame in which the count rises, while the pickup is still at its starting
        // height; the exact check of y below depends on that.
        ASSERT_TRUE(FramesUntil([&] { return gm->pickupsDropped() > drop; }, 200));
        Item& item = *gm->items().back();
        float x = item.transform().position().x;
        EXPECT_GE(x, low);
        EXPECT_LE(x, high);
        seenLow = std::min(seenLow, x);
        seenHigh = std::max(seenHigh, x);
        EXPECT_FLOAT_EQ(item.transform().position().y, 1.0f + 6.0f + 2.0f)
            << "two units above the view's top edge";
        Take(item);
    }
    // Bounds alone would also pass if the pickups fell at one spot, so the thirty together have to
    // cover more than half the range.
    EXPECT_GT(seenHigh - seenLow, (high - low) / 2.0f) << "spread across the range";
}

INSTANTIATE_TEST_SUITE_P(
    Match, DropRange,
    ::testing::Values(RangeCase{"view over the middle", 0.0f, false},
                      RangeCase{"view over the left end", -50.0f, false},
                      RangeCase{"view wholly right of the arena", 300.0f, true},
                      RangeCase{"view wholly left of the arena", -300.0f, true}));

TEST_F(MatchDrops, DropsGoOnAfterTheEndButNeverWithoutAnArena) {
    Arena();
    Start();
    dispatcher->PostEvent(EventID::EndGameByEndTime, nullptr);
    // Just past the ticks at 2 s and 4 s, both after the end was posted; nothing is taken, so two
    // lie there.
    Seconds(4.1f);
    EXPECT_EQ(SkyDrops().size(), 2u);
}

TEST_F(MatchDrops, WithoutAnArenaNothingFalls) {
    Start();
    // Long enough for five ticks, none of which may drop anything.
    Seconds(10.0f);
    EXPECT_TRUE(gm->items().empty());
}

}  // namespace
}  // namespace velkarn::test
