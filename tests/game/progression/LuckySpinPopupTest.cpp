/*
 * Plays the lucky wheel and checks when a spin is free, which slots can win, how the highlight
 * travels and when the prize is saved. A test may supply its own prize list through UsePrizes; the
 * first call of Wheel() then builds and opens the wheel, or copies the shipped prizes if none were
 * given. A click stores the prize at once and starts the run, and the ShowRewardPopup event,
 * collected in shownPrizes, follows when the highlight stops. The random generator is seeded, so
 * draws repeat from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/HatData.h"
#include "game/progression/LuckySpinPopup.h"
#include "game/progression/SkinData.h"
#include "game/scenes/LuckySpinWheel.h"
#include "game/ui/CoinView.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/CommitLog.h"

namespace velkarn {
namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// Builds one prize record as JSON. Prize(3, "Hat", "Common", "x3") gives id 3, type Hat, hatName
// x3, amount 1 and rarity Common. Kinds other than Skin use hatName, so a coin prize carries an
// empty one. Texts go in unescaped and must hold no quotes.
std::string Prize(int id, const std::string& kind, const std::string& rarity,
                  const std::string& what, int amount = 1) {
    std::string field = kind == "Skin" ? "skinName" : "hatName";
    return R"({"id": )" + std::to_string(id) + R"(, "itemRewardType": ")" + kind + R"(", ")" +
           field + R"(": ")" + what + R"(", "amount": )" + std::to_string(amount) +
           R"(, "luckySpinType": ")" + rarity + R"("})";
}
std::string Coins(int id, int amount, const std::string& rarity = "Common") {
    return Prize(id, "Coin", rarity, "", amount);
}
std::string List(const std::vector<std::string>& prizes) {
    std::string out = "[";
    // The comma goes in front of a record once something follows the bracket, so no list ends in a
    // comma and an empty one gives [].
    for (const std::string& p : prizes) out += (out.size() > 1 ? "," : "") + p;
    return out + "]";
}

// The wheel over the game's own art and catalogue, with a prize list of the test's own when it
// asks for one; the wall clock stands at noon on 2030-03-10 and moves with the frames.
class LuckySpinPopupTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        auto store = std::make_unique<CommitLog>();
        store->commits = &commits;
        Prefs::Use(std::move(store));
        // With a fixed seed the limits on win rates below cannot fail by chance on one run and
        // pass on the next.
        engine::Random::Seed(11);
        Start(QuickAds());
        engine.AddSystem<engine::UiSystem>(engine);
        engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
        EventDispatcherExtension::RegisterListener(
            nullptr, EventID::ShowRewardPopup,
            EventCallback::Bind(nullptr, [this](engine::Component*, const std::any& p) {
                // The cast throws if the event carries anything but an ItemRewardData.
                shownPrizes.push_back(std::any_cast<ItemRewardData>(p));
            }));
        canvas = &engine::CreateCanvas(engine, "Canvas");
    }
    void TearDown() override {
        SkinData::ClearCache();
        HatData::ClearCache();
        ServicesFixture::TearDown();
    }

    // The game's catalogues and the art the wheel draws, with the prizes replaced by `prizes`
    // when given (copies: the asset library reads nothing from outside its folder). Called once,
    // before the catalogue is used; the wheel asks for the shipped prizes by itself.
    void UsePrizes(std::optional<std::string> prizes = std::nullopt) {
        const fs::path game = VELKARN_SOURCE_DIR "/assets";
        for (const char* folder : {"Skin", "Hat", "Color", "rigs", "items", "ui", "LuckySpin"}) {
            // Without this the shipped prizes would be copied in next to the test's own.
            if (prizes && std::string(folder) == "LuckySpin") continue;
            fs::copy(game / folder, assets / folder, fs::copy_options::recursive);
        }
        if (prizes) assets.Write("LuckySpin/prizes.json", *prizes);
        // The root moves once the files are in place, and the caches are dropped after that, so
        // the next query reads from the new folder.
        engine::Resources::SetRoot(assets.path());
        SkinData::ClearCache();
        HatData::ClearCache();
        // Stops Wheel() from copying again. A plain recursive copy reports an error for files that
        // already exist.
        assetsReady = true;
    }
    LuckySpinPopup& Wheel() {
        if (!assetsReady) UsePrizes();
        if (!wheel) {
            // Built on first use, so that prizes, ownership and prefs set beforehand are what the
            // wheel sees when it opens.
            wheel = &LuckySpinWheel::Build(*canvas);
            wheel->Open();
            Frames(1);
        }
        return *wheel;
    }
    std::vector<LuckySpinItemView*> Slots() {
        std::vector<LuckySpinItemView*> out;
        // The order of the children is the slot order, so a position in this list matches
        // currentIndex and the result of Draw.
        for (engine::Transform* child : Wheel().container->transform().children()) {
            out.push_back(child->gameObject().GetComponent<LuckySpinItemView>());
        }
        return out;
    }
    bool FreeMarkerShown() {
        return Wheel().spin->transform().children()[1]->gameObject().activeSelf();
    }
    bool AdvertMarkerShown() {
        return Wheel().spin->transform().children()[0]->gameObject().activeSelf();
    }
    void RunUntilStill() {
        // The limit turns a wheel that never stops into a failed assertion instead of an endless
        // loop.
        for (int i = 0; i < 200 && Wheel().isSpinning(); ++i) Frames(1);
        ASSERT_FALSE(Wheel().isSpinning());
    }
    // How often each slot wins in many draws.
    std::vector<int> Wins(int draws) {
        std::vector<int> wins(Slots().size(), 0);
        for (int i = 0; i < draws; ++i) {
            // Draw picks a slot without awarding it, so a hat stays winnable through thousands of
            // draws. A draw with no result is not counted.
            if (auto slot = Wheel().Draw()) ++wins[*slot];
        }
        return wins;
    }

    test::TempDir assets{"velkarn-luckyspin"};
    bool assetsReady = false;
    std::vector<std::vector<std::string>> commits;
    std::vector<ItemRewardData> shownPrizes;
    engine::GameObject* canvas = nullptr;
    LuckySpinPopup* wheel = nullptr;
};

// Mends included: a "LastSpin" that cannot be read counts as never spun, and a clock set back
// before the last free spin gives no second one.
TEST_F(LuckySpinPopupTest, OneSpinADayIsFree) {
    struct Case {
        const char* lastSpin;  // none: never spun
        bool free;
    };
    // What counts is the calendar day, not 24 hours: a spin at 23:59:59 yesterday, twelve hours
    // ago, allows a free one, while 00:00:01 today does not. The last row has a real date, but
    // with dashes instead of slashes it does not read.
    const Case cases[] = {
        {nullptr, true},
        {"2030/03/09 23:59:59", true},
        {"2030/03/10 00:00:01", false},
        {"2030/03/10 18:00:00", false},
        {"2030/03/11 08:00:00", false},  // the clock was set back since
        {"yesterday", true},
        {"2030-03-09 10:00:00", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastSpin ? c.lastSpin : "never");
        if (c.lastSpin) {
            Prefs::SetString(StringDefine::LastSpin, c.lastSpin);
        } else {
            Prefs::DeleteKey(StringDefine::LastSpin);
        }
        // The pref was changed behind the wheel's back; State reads it again and updates needAd
        // and both markers.
        Wheel().State();
        EXPECT_EQ(Wheel().needAd, !c.free);
        EXPECT_EQ(FreeMarkerShown(), c.free);
        EXPECT_EQ(AdvertMarkerShown(), !c.free);
    }
}

TEST_F(LuckySpinPopupTest, TheFreeSpinIsSpentWithThePrizeAtTheClickAndTheWheelThenLandsOnIt) {
    ASSERT_TRUE(FreeMarkerShown());
    commits.clear();
    Wheel().SpinClicked();

    // Saved at once, together: the day's free spin and the prize.
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(Prefs::GetString(StringDefine::LastSpin, ""), "2030/03/10 12:00:00");
    EXPECT_TRUE(AdvertMarkerShown());
    EXPECT_TRUE(Wheel().isSpinning());
    EXPECT_FALSE(Wheel().spin->interactable) << "no second spin while the wheel runs";
    // Called directly, which passes by the disabled button, so the handler itself has to ignore
    // it. The free spin is gone by now, so a missing guard could show here as an advert.
    Wheel().SpinClicked();
    EXPECT_FALSE(Config::ShowingRewardedAd);
    EXPECT_EQ(commits.size(), 1u);
    EXPECT_TRUE(shownPrizes.empty()) << "the prize shows when the wheel stops";

    RunUntilStill();
    ASSERT_EQ(shownPrizes.size(), 1u);
    const LuckySpinData& won = Slots()[Wheel().currentIndex]->luckySpinData;
    EXPECT_EQ(shownPrizes[0].ItemRewardType, won.itemRewardType);
    EXPECT_EQ(shownPrizes[0].amount, won.amount);
    EXPECT_EQ(Wheel().resultSpinItemview->luckySpinData.id, won.id);
    EXPECT_TRUE(Wheel().spin->interactable);
    // Which prize comes up depends on the draw, so the balance is compared only when it is coins.
    if (won.itemRewardType == ItemRewardType::Coin) {
        EXPECT_EQ(CoinView::Balance(), won.amount);
    }
}

// The highlighted slots of one run, in order, with how long each stayed lit.
struct Step {
    int slot;
    float seconds;
};

TEST_F(LuckySpinPopupTest, TheHighlightRunsOutFromTheLastStopThenLapsThenRunsInToThePrize) {
    auto run = [&] {
        std::vector<Step> steps;
        Wheel().SpinClicked();
        for (int frame = 0; frame < 2000 && Wheel().isSpinning(); ++frame) {
            // Ticks of 0.01 s are finer than the shortest highlight of 0.05 s, so no slot is
            // passed over unseen.
            engine.Tick(0.01f);
            // The result panel shows the lit slot's prize; every prize of the wheel differs.
            const int lit = Wheel().resultSpinItemview->luckySpinData.id;
            const std::vector<LuckySpinItemView*> slots = Slots();
            for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
                if (slots[k]->luckySpinData.id != lit) continue;
                // A new step begins when the lit slot changes; otherwise the time is added to the
                // current one.
                if (steps.empty() || steps.back().slot != k) steps.push_back({k, 0});
                steps.back().seconds += 0.01f;
            }
        }
        return steps;
    };
    const int count = static_cast<int>(Slots().size());
    std::vector<Step> first = run();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().slot, 0) << "a first spin has no run-out";
    EXPECT_EQ(first.back().slot, Wheel().currentIndex);
    // A first run lights laps * count + currentIndex + 1 slots, and this solves for the laps. With
    // 8 slots, 3 laps and a stop at index 2 there are 27 steps, and (27 - 2 - 1) / 8 gives 3.
    const int laps = (static_cast<int>(first.size()) - Wheel().currentIndex - 1) / count;
    EXPECT_GE(laps, 3);
    EXPECT_LE(laps, 6);
    // The division above drops a remainder, so the exact length is checked as well.
    EXPECT_EQ(static_cast<int>(first.size()), laps * count + Wheel().currentIndex + 1);

    // Pretends that the last run stopped at slot 6. The run-out then covers 6 and 7 at 0.1 s each,
    // and the laps begin at 0 with 0.05 s. Deleting LastSpin makes this spin free again.
    Wheel().currentIndex = 6;
    Prefs::DeleteKey(StringDefine::LastSpin);
    Wheel().State();
    std::vector<Step> second = run();
    ASSERT_GE(second.size(), 3u);
    EXPECT_EQ(second[0].slot, 6);
    EXPECT_EQ(second[1].slot, 7);
    EXPECT_EQ(second[2].slot, 0);
    EXPECT_NEAR(second[0].seconds, 0.1f, 0.015f);
    EXPECT_NEAR(second[1].seconds, 0.1f, 0.015f);
    EXPECT_NEAR(second[2].seconds, 0.05f, 0.015f);
}

// Mend: leaving the match during the run (the wheel goes with the scene) keeps the prize.
TEST_F(LuckySpinPopupTest, APrizeIsKeptWhenTheWheelGoesAwayMidRun) {
    Wheel().SpinClicked();
    ASSERT_TRUE(Wheel().isSpinning());
    // Read while the highlight still moves, so a prize found here was granted by the click and not
    // by the stop.
    const std::int32_t coins = CoinView::Balance();
    std::vector<bool> owned;
    for (LuckySpinItemView* slot : Slots()) {
        const LuckySpinData& p = slot->luckySpinData;
        owned.push_back(p.itemRewardType == ItemRewardType::Skin
                            ? SkinData::GetSkinByName(p.skinName)->Unlocked()
                            : p.itemRewardType == ItemRewardType::Hat &&
                                  HatData::GetHatByName(*p.HatId())->Unlocked());
    }
    engine.Destroy(*canvas);
    // The wheel went with its canvas. Wheel() must not be called after this, as it would build on
    // the destroyed canvas.
    wheel = nullptr;
    Frames(100);
    // One click gives one prize: either coins or a single owned slot. Coin slots add false to the
    // list, so nothing is counted twice.
    const int wonSomething =
        (coins > 0 ? 1 : 0) + static_cast<int>(std::count(owned.begin(), owned.end(), true));
    EXPECT_EQ(wonSomething, 1);
}

TEST_F(LuckySpinPopupTest, FurtherSpinsCostAWatchedAdvert) {
    Prefs::SetString(StringDefine::LastSpin, "2030/03/10 08:00:00");
    Wheel().State();
    Wheel().SpinClicked();
    ASSERT_TRUE(Config::ShowingRewardedAd);
    platform->ads().PressSkip();
    Frames(2);
    // A skipped advert pays for nothing: the wheel stays still and the next spin still needs one.
    EXPECT_FALSE(Wheel().isSpinning());
    EXPECT_TRUE(Wheel().needAd);

    Wheel().SpinClicked();
    Seconds(1.2f);
    platform->ads().PressClose();
    Frames(2);
    EXPECT_TRUE(Wheel().isSpinning());
    EXPECT_EQ(Prefs::GetString(StringDefine::LastSpin, ""), "2030/03/10 08:00:00")
        << "a spin for an advert leaves the free one's day alone";
}

// Only prizes that can still be won take part, by their rarity's weight. Mend: a slot whose hat
// id does not read, or whose hat or set the catalogue lacks, is left out too.
TEST_F(LuckySpinPopupTest, OwnedAndUnknownPrizesAreNeverDrawn) {
    // Prize 3 has a hat id that is not a number, 4 and 5 name a hat and a set that do not exist,
    // and 8 becomes owned below. That leaves 1, 2, 6 and 7.
    UsePrizes(List({Coins(1, 10), Coins(2, 20), Prize(3, "Hat", "Common", "x3"),
                    Prize(4, "Hat", "Common", "99"), Prize(5, "Skin", "Common", "Nobody"),
                    Coins(6, 50, "Rare"), Prize(7, "Hat", "Rare", "12"),
                    Prize(8, "Skin", "SuperRare", "Ronin")}));
    // Comes after UsePrizes, which changes the catalogue, and before the first Slots() call, which
    // builds the wheel.
    SkinData::GetSkinByName("Ronin")->SetUnlocked(true);
    const std::vector<LuckySpinItemView*> slots = Slots();
    const std::vector<int> wins = Wins(6000);
    int commonWins = 0, rareWins = 0;
    for (std::size_t p = 0; p < slots.size(); ++p) {
        const LuckySpinData& prize = slots[p]->luckySpinData;
        SCOPED_TRACE(prize.id);
        const bool winnable = prize.id == 1 || prize.id == 2 || prize.id == 6 || prize.id == 7;
        // A Rare slot has a share of 18 in 196, about 550 wins in 6000 draws, so a count of zero
        // means left out and not bad luck.
        EXPECT_EQ(wins[p] > 0, winnable);
        (prize.luckySpinType == LuckySpinType::Common ? commonWins : rareWins) += wins[p];
    }
    // Two Common slots at 80 against two Rare ones at 18.
    EXPECT_NEAR(commonWins / 6000.0, 160.0 / 196.0, 0.03);
}

// Mend: with nothing left to win the spin is not spent: no free spin used, no advert shown.
TEST_F(LuckySpinPopupTest, AWheelWithNothingLeftToWinDoesNotSpin) {
    std::vector<std::string> prizes;
    for (int id : {1, 13, 0, 3, 4, 5, 6, 7}) {
        // The prize ids are shifted by 100 to keep them apart from the hat ids, which travel as
        // text in hatName.
        prizes.push_back(Prize(id + 100, "Hat", id < 5 ? "Common" : "Rare", std::to_string(id)));
    }
    UsePrizes(List(prizes));
    for (int id : {1, 13, 0, 3, 4, 5, 6, 7}) HatData::GetHatByName(id)->SetUnlocked(true);
    EXPECT_FALSE(Wheel().Draw());
    commits.clear();
    Wheel().SpinClicked();
    EXPECT_FALSE(Wheel().isSpinning());
    EXPECT_TRUE(commits.empty());
    EXPECT_TRUE(FreeMarkerShown());

    // The same wheel with its free spin used: the check for something to win has to come before
    // the advert is shown.
    Prefs::SetString(StringDefine::LastSpin, "2030/03/10 08:00:00");
    Wheel().State();
    Wheel().SpinClicked();
    EXPECT_FALSE(Config::ShowingRewardedAd);
}

TEST_F(LuckySpinPopupTest, AHatPrizeUnlocksItsHatAndShowsItsOwnPicture) {
    std::vector<std::string> prizes;
    for (int id : {1, 13, 0, 2, 4, 5, 6, 3}) {
        prizes.push_back(
            Prize(id + 100, "Hat", id == 3 ? "SuperRare" : "Common", std::to_string(id)));
    }
    UsePrizes(List(prizes));
    // Seven of the eight hats are owned, so hat 3 is the certain result whatever the seed.
    for (int id : {1, 13, 0, 2, 4, 5, 6}) HatData::GetHatByName(id)->SetUnlocked(true);
    Wheel().SpinClicked();
    // Already unlocked while the wheel has yet to stop.
    EXPECT_TRUE(HatData::GetHatByName(3)->Unlocked());
    RunUntilStill();
    ASSERT_EQ(shownPrizes.size(), 1u);
    EXPECT_EQ(shownPrizes[0].ItemRewardType, ItemRewardType::Hat);
    EXPECT_EQ(shownPrizes[0].hatId, 3);
    const ItemReward& hats = Wheel().resultSpinItemview->itemRewards[2];
    ASSERT_EQ(hats.itemRewardType, ItemRewardType::Hat);
    const auto& pictures = hats.rectTransform->transform().children();
    for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
        // The pictures are ordered by hat id, so child 3 alone may be visible.
        EXPECT_EQ(pictures[i]->gameObject().activeSelf(), i == 3) << i;
    }
}

// Mend: a rarity that runs out while the slots are filled lends from the next lower one.
TEST_F(LuckySpinPopupTest, AShortRarityIsMadeUpFromTheNextLowerOne) {
    std::vector<std::string> prizes;
    // Seven Common prizes and one Rare, with no SuperRare, are just enough for eight slots, so
    // each prize has to be used.
    for (int id = 1; id <= 7; ++id) prizes.push_back(Coins(id, id * 10));
    prizes.push_back(Coins(8, 500, "Rare"));
    UsePrizes(List(prizes));
    std::set<int> ids;
    for (LuckySpinItemView* slot : Slots()) {
        EXPECT_TRUE(slot->gameObject().activeSelf());
        ids.insert(slot->luckySpinData.id);
    }
    // The set drops repeated ids, so a prize placed in two slots would bring the size below eight.
    EXPECT_EQ(ids.size(), 8u) << "eight different prizes";
}

TEST_F(LuckySpinPopupTest, AListTooShortForTheWheelLeavesTheRestOfTheSlotsEmpty) {
    UsePrizes(List({Coins(1, 10), Coins(2, 20, "Rare"), Coins(3, 30, "SuperRare")}));
    int shown = 0;
    for (LuckySpinItemView* slot : Slots()) shown += slot->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    Wheel().SpinClicked();
    // With five of the eight slots hidden, the run still has to end, and with one prize.
    RunUntilStill();
    EXPECT_EQ(shownPrizes.size(), 1u);
}

}  // namespace
}  // namespace velkarn
