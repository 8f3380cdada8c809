/*
 * Tests a panel that gives two timed gifts, coins after 600 seconds and then a skin after 3600,
 * against a wall clock that the tests move by hand. Progress lives in two saved values, the number
 * of the last gift taken and the time the current wait began, so a test sets up a situation by
 * writing these before it calls Create. Create then builds the panel on that saved data, and Play
 * moves clock and frames together. Claims are judged by the coin balance, the saved values, the
 * commits the store logged and the popups caught on the event bus.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiFactory.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/OnlineRewardView.h"
#include "game/progression/SkinData.h"
#include "game/ui/CoinView.h"
#include "tests/support/CommitLog.h"
#include "tests/support/LogCapture.h"

namespace velkarn {
namespace {

using engine::Clock;
using engine::DateTime;
using engine::Prefs;

constexpr int kCoinWait = 600;
constexpr int kSetWait = 3600;
// The saved times and countdown texts in the tests are worked out from this instant: a wait saved
// as begun at 11:55:00 has 300 seconds behind it.
const DateTime kNoon = DateTime::FromCivil(2026, 12, 24, 12, 0, 0);

// The skin list is shared by the whole process and one test erases an entry from it. Clearing the
// cache on both sides keeps such a change from reaching the next test.
struct GameAssets {
    GameAssets() {
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
        SkinData::ClearCache();
    }
    ~GameAssets() { SkinData::ClearCache(); }
};

// The panel with what it needs and nothing else; each Create is one start of the game on the
// same saved data.
struct OnlineRewardTest : ::testing::Test {
    // The body runs after the members are built, so the engine, bus and canvas exist before store
    // and clock are swapped. The panel, which depends on both, comes later in Create.
    OnlineRewardTest() {
        auto store = std::make_unique<CommitLog>();
        // The store is handed over on the next line, so its log lives in the fixture, where the
        // tests can read and empty it.
        store->commits = &commits;
        Prefs::Use(std::move(store));
        Clock::Set(kNoon);
    }
    ~OnlineRewardTest() override {
        Clock::UseSystemTime();
        Prefs::Use(nullptr);
    }

    // Destroys the panel of an earlier call, so a view returned before must not be used
    // afterwards. A setWait of 0 makes the second gift due as soon as the first is claimed.
    OnlineRewardView& Create(int setWait = kSetWait) {
        if (panel) engine.Destroy(*panel);
        engine.Tick(0.0f);
        // The view is added before its gifts, texts and button exist, and the scope covers all the
        // wiring until the return. Tests read the countdown straight after Create without another
        // frame.
        engine::Engine::BuildScope building(engine);
        panel = &engine::CreateWidget("Panel", canvas);
        auto& view = panel->AddComponent<OnlineRewardView>();
        gifts[0] = &engine::CreateWidget("Gift 1", *panel);
        gifts[1] = &engine::CreateWidget("Gift 2", *panel);
        // Each row holds a gift's number, its wait in seconds and its picture. The number is what
        // is saved once the gift is claimed, so a saved 1 means the second row is next.
        view.onlineRewardDatas = {{1, kCoinWait, gifts[0]}, {2, setWait, gifts[1]}};
        // The time label gets a box of its own because Due and CountingDown look at the active
        // state of the label's parent, not of the label.
        GameObject& box = engine::CreateWidget("Countdown", *panel);
        view.timeTxt = &engine::CreateLabel("Time", box, "");
        view.claimBtn = &engine::CreateButton("Claim", *panel, "CLAIM", engine::Color::White());
        view.canRevEffect = &engine::CreateWidget("Effect", *panel);
        auto& figure =
            engine::CreateWidget("Figure", *gifts[1]).AddComponent<engine::FigureWidget>();
        figure.rigName = "rigs/fighter";
        figure.initialSkin = "Jinx";
        view.skinGraphic = &figure;
        return view;
    }
    // Seconds of play in frames of a tenth (the longest frame the engine counts); the wall
    // clock moves with them.
    void Play(int seconds) {
        for (int i = 0; i < seconds * 10; ++i) {
            // The clock moves before the frame, so the frame already sees the new time. Play(600)
            // runs 6000 frames.
            Clock::Advance(0.1);
            engine.Tick(0.1f);
        }
    }

    using GameObject = engine::GameObject;
    // Due and CountingDown are not each other's opposite: each checks button, effect and countdown
    // box, so a half-switched panel fails both.
    bool Due(const OnlineRewardView& v) const {
        return v.claimBtn->gameObject().activeSelf() && v.canRevEffect->activeSelf() &&
               !v.timeTxt->transform().parent()->gameObject().activeSelf();
    }
    bool CountingDown(const OnlineRewardView& v) const {
        return !v.claimBtn->gameObject().activeSelf() && !v.canRevEffect->activeSelf() &&
               v.timeTxt->transform().parent()->gameObject().activeSelf();
    }
    int Last() const { return Prefs::GetInt(StringDefine::LastReceivedOnlineReward, 0); }
    std::string LastLogOut() const { return Prefs::GetString(StringDefine::LastLogOut, ""); }
    // The key ends in the id found through the catalogue, so this cannot be called once Jinx has
    // been erased from it.
    int JinxOwned() const {
        return Prefs::GetInt("UnlockedSkin" + std::to_string(SkinData::GetSkinByName("Jinx")->id),
                             0);
    }

    // Member order matters: the commit log, the popup list and the asset root come before the
    // engine, and bus, listener and canvas after it, because each initialiser uses what stands
    // above it.
    std::vector<std::vector<std::string>> commits;
    std::vector<ItemRewardData> popups;
    GameAssets assets;
    LogCapture log;
    engine::Engine engine;
    EventDispatcher& bus = engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    engine::Component& listener = [this]() -> engine::Component& {
        auto& c = engine.CreateObject("Listener").AddComponent<engine::Component>();
        bus.RegisterListener(EventID::ShowRewardPopup,
                             EventCallback::Bind(&c, [this](engine::Component*, const std::any& p) {
                                 // The cast throws if the event carries anything but an
                                 // ItemRewardData, so a wrong payload fails the test.
                                 popups.push_back(std::any_cast<ItemRewardData>(p));
                             }));
        return c;
    }();
    GameObject& canvas = engine::CreateCanvas(engine, "Canvas");
    GameObject* panel = nullptr;
    GameObject* gifts[2] = {};
};

// Nothing is saved yet, so the current time is stored as the start and the full 600 seconds show
// as 00:10:00.
TEST_F(OnlineRewardTest, TheFirstStartBeginsTheWaitAndCountsItDown) {
    OnlineRewardView& view = Create();
    EXPECT_EQ(LastLogOut(), "2026-12-24 12:00:00");
    EXPECT_TRUE(CountingDown(view));
    EXPECT_EQ(view.timeTxt->text, "00:10:00");
    EXPECT_TRUE(gifts[0]->activeSelf());
    EXPECT_FALSE(gifts[1]->activeSelf());
    Play(1);
    EXPECT_EQ(view.timeTxt->text, "00:09:59");
    // One second has been played already, so this stops at 599 of 600, where the claim must still
    // be refused.
    Play(kCoinWait - 2);
    EXPECT_FALSE(view.claimable());
    Play(1);
    EXPECT_EQ(view.timeTxt->text, "00:00:00");
    EXPECT_TRUE(Due(view));
}

TEST_F(OnlineRewardTest, TheOfferAtAStartFollowsTheWallClock) {
    struct Case {
        const char* what;
        int last;
        const char* lastLogOut;
        double nowAfterNoon;
        bool due;
        const char* countdown;      // when not due
        const char* startsAgainAt;  // the saved start afterwards
    };
    // Half way, 300 of 600 seconds are left; the set on its way has used 600 of 3600, which leaves
    // 00:50:00. With 0.6 seconds left the gift already counts as due.
    const Case cases[] = {
        {"coins long due", 0, "2026-12-24 10:00:00", 0, true, "", "2026-12-24 10:00:00"},
        {"0.6 s left", 0, "2026-12-24 12:00:00", kCoinWait - 0.6, true, "", "2026-12-24 12:00:00"},
        {"half way", 0, "2026-12-24 11:55:00", 0, false, "00:05:00", "2026-12-24 11:55:00"},
        {"set on its way", 1, "2026-12-24 11:50:00", 0, false, "00:50:00", "2026-12-24 11:50:00"},
        {"clock years ahead", 1, "2026-12-24 11:50:00", 3e8, true, "", "2026-12-24 11:50:00"},
        // A start that cannot be read, or lies ahead of the clock, begins a full wait now.
        {"damaged start", 0, "24/12/2026 noon", 0, false, "00:10:00", "2026-12-24 12:00:00"},
        {"clock set back", 0, "2026-12-24 13:00:00", 0, false, "00:10:00", "2026-12-24 12:00:00"},
        {"set, clock set back", 1, "2026-12-25 09:00:00", 0, false, "01:00:00",
         "2026-12-24 12:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::SetInt(StringDefine::LastReceivedOnlineReward, c.last);
        Prefs::SetString(StringDefine::LastLogOut, c.lastLogOut);
        // Set from noon for each case rather than advanced, so the jump of 3e8 seconds, over nine
        // years, does not carry into the next one.
        Clock::Set(kNoon.AddSeconds(c.nowAfterNoon));
        OnlineRewardView& view = Create();
        EXPECT_EQ(Due(view), c.due);
        if (!c.due) {
            EXPECT_TRUE(CountingDown(view));
            EXPECT_EQ(view.timeTxt->text, c.countdown);
        }
        EXPECT_EQ(LastLogOut(), c.startsAgainAt);
        EXPECT_EQ(gifts[0]->activeSelf(), c.last == 0);
        EXPECT_EQ(gifts[1]->activeSelf(), c.last == 1);
    }
    // Opening the panel, even with a gift due, must not grant anything by itself.
    EXPECT_TRUE(popups.empty());
}

TEST_F(OnlineRewardTest, BothGiftsAreClaimedOnceEachAcrossRestartsThenThePanelHides) {
    OnlineRewardView& first = Create();
    first.ClaimClicked();  // not due yet: nothing happens
    EXPECT_EQ(CoinView::Balance(), 0);
    Play(kCoinWait);
    // Empties the log of what the first start saved, so that the claim's own commit is the only
    // one counted.
    commits.clear();
    first.ClaimClicked();
    EXPECT_EQ(CoinView::Balance(), 1000);
    EXPECT_EQ(Last(), 1);
    // The coins, the claim and the new start of the wait went into the store as one.
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0],
              (std::vector<std::string>{"Coin", "LastLogOut", "LastReceivedOnlineReward"}));
    EXPECT_EQ(LastLogOut(), "2026-12-24 12:10:00");
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].ItemRewardType, ItemRewardType::Coin);
    EXPECT_EQ(popups[0].amount, 1000);
    // The set's wait starts at the claim, whatever time went before.
    EXPECT_TRUE(CountingDown(first));
    EXPECT_EQ(first.timeTxt->text, "01:00:00");
    EXPECT_FALSE(gifts[0]->activeSelf());
    EXPECT_TRUE(gifts[1]->activeSelf());

    // No frames run here: the wait is measured on the wall clock, so time spent with the game
    // closed counts as well.
    Clock::Advance(kSetWait);  // the game was closed for an hour
    OnlineRewardView& second = Create();
    ASSERT_TRUE(Due(second));
    commits.clear();
    second.ClaimClicked();
    EXPECT_EQ(JinxOwned(), 1);
    EXPECT_EQ(Last(), 2);
    EXPECT_EQ(commits.size(), 1u);
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1].ItemRewardType, ItemRewardType::Skin);
    EXPECT_EQ(popups[1].skinName, "Jinx");
    EXPECT_EQ(popups[1].amount, 1);
    EXPECT_FALSE(panel->activeSelf());

    // A day later both gifts are still taken: the panel stays hidden and nothing is granted again.
    Clock::Advance(86400);
    Create();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(gifts[1]->activeSelf());  // the last gift stays in the (hidden) picture
    EXPECT_EQ(CoinView::Balance(), 1000);
    EXPECT_EQ(popups.size(), 2u);
}

// With a set that needs no wait, claiming the coins makes the set due at once: a second tap
// landing in the same frame must still not take it.
TEST_F(OnlineRewardTest, ASecondTapInTheSameFrameGrantsNothing) {
    Prefs::SetString(StringDefine::LastLogOut, "2026-12-24 11:00:00");
    OnlineRewardView& view = Create(0);
    view.ClaimClicked();
    // Shows that the wait is over, so the refusal of the next tap comes from the frame and not
    // from the countdown.
    ASSERT_TRUE(view.claimable());
    view.ClaimClicked();
    EXPECT_EQ(Last(), 1);
    EXPECT_EQ(popups.size(), 1u);
    engine.Tick(0.016f);
    view.ClaimClicked();
    EXPECT_EQ(Last(), 2);
    EXPECT_EQ(popups.size(), 2u);
}

TEST_F(OnlineRewardTest, ASetMissingFromTheCatalogueLeavesTheGiftUnclaimed) {
    // Must come before the claim, which has to find the catalogue without this skin. Two of the
    // one hour needed have passed, so the gift is due.
    std::erase_if(SkinData::skinDatas(), [](const SkinData& s) { return s.name == "Jinx"; });
    Prefs::SetInt(StringDefine::LastReceivedOnlineReward, 1);
    Prefs::SetString(StringDefine::LastLogOut, "2026-12-24 10:00:00");
    OnlineRewardView& view = Create();
    commits.clear();
    view.ClaimClicked();
    EXPECT_EQ(Last(), 1);
    // The failed claim writes nothing, so the gift stays due and can still be claimed later.
    EXPECT_TRUE(commits.empty());
    EXPECT_TRUE(popups.empty());
    EXPECT_TRUE(Due(view));
    EXPECT_FALSE(log.errors.empty());
}

// 3725 is 3600 + 120 + 5, hence 01:02:05. Hours do not wrap at a day or at 99: 360000 seconds give
// three digits.
TEST(OnlineRewardTimeTest, CountdownTextHasTwoDigitsForEachPart) {
    EXPECT_EQ(OnlineRewardView::GetTime(3725), "01:02:05");
    EXPECT_EQ(OnlineRewardView::GetTime(36000), "10:00:00");
    EXPECT_EQ(OnlineRewardView::GetTime(35999), "09:59:59");
    EXPECT_EQ(OnlineRewardView::GetTime(0), "00:00:00");
    EXPECT_EQ(OnlineRewardView::GetTime(360000), "100:00:00");
}

}  // namespace
}  // namespace velkarn
