/*
 * Drives the reward popup by itself, on an engine that holds only a UI system, an event dispatcher
 * and a canvas. A test hands the popup a prize, either straight through Show or by posting
 * ShowRewardPopup, then reads back which entry, hat picture and figure are switched on and what
 * the amount says. The fixture opens the popup and runs one frame before each test body. One popup
 * serves a whole test, so the order of the prizes matters: each has to undo what the one before it
 * left showing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/EventDispatcher.h"
#include "game/scenes/WalletWidgets.h"
#include "game/ui/RewardPopup.h"
#include "tests/support/LogCapture.h"

namespace velkarn {
namespace {

// Sets the asset root in a constructor, so that a fixture can do it while its members are still
// being initialised.
struct GameAssets {
    GameAssets() { engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets"); }
};

// The popup as the menu and the match build it, opened.
struct RewardPopupTest : ::testing::Test {
    // Members are initialised in the order they are declared, so this one stays ahead of the
    // engine and the popup: the asset root is then set before any widget is built. The log capture
    // comes second for the same reason and also covers the building.
    GameAssets assets;
    LogCapture log;
    engine::Engine engine;
    engine::UiSystem& ui = engine.AddSystem<engine::UiSystem>(engine);
    EventDispatcher& bus = engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    engine::GameObject& canvas = engine::CreateCanvas(engine, "Canvas");
    RewardPopup& popup = WalletWidgets::Popup(canvas);

    RewardPopupTest() {
        popup.gameObject().SetActive(true);
        engine.Tick(0.016f);
    }

    // Skips entries of the kind that have no rectangle and answers from the first that has one. If
    // none has, the test fails here, so an EXPECT_FALSE cannot pass just because the entry is
    // missing.
    bool Shown(ItemRewardType kind) const {
        for (const ItemReward& entry : popup.itemRewards) {
            if (entry.itemRewardType == kind && entry.rectTransform) {
                return entry.rectTransform->gameObject().activeSelf();
            }
        }
        ADD_FAILURE() << "no entry of kind " << ToString(kind);
        return false;
    }
    bool FigureShown() const { return popup.skeletonGraphic->gameObject().activeSelf(); }
    // Gives the child positions of the active pictures under the hat entry, which the tests
    // compare with the hat number in the prize: prize 3 must give {3}. The hat entry must have a
    // rectangle, as it is used unchecked.
    std::vector<int> HatPicturesShown() const {
        std::vector<int> shown;
        for (const ItemReward& entry : popup.itemRewards) {
            if (entry.itemRewardType != ItemRewardType::Hat) continue;
            const auto& pictures = entry.rectTransform->transform().children();
            for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
                if (pictures[i]->gameObject().activeSelf()) shown.push_back(i);
            }
        }
        return shown;
    }
};

TEST_F(RewardPopupTest, ShowsTheEntryOfThePrizeKindAndItsAmount) {
    struct Case {
        ItemRewardData prize;
        ItemRewardType shown;
        bool figure;
        std::string amount;
    };
    // All four run on the same popup, so the figure has to appear for the third prize and go away
    // again for the fourth. The 1000 coins check the dot that groups thousands.
    const Case cases[] = {
        {{ItemRewardType::Coin, 50, "", 0}, ItemRewardType::Coin, false, "x50"},
        {{ItemRewardType::Coin, 1000, "", 0}, ItemRewardType::Coin, false, "x1.000"},
        {{ItemRewardType::Skin, 1, "Jinx", 0}, ItemRewardType::Skin, true, "x1"},
        {{ItemRewardType::Hat, 1, "", 3}, ItemRewardType::Hat, false, "x1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.prize.ItemRewardType)) + " " + c.amount);
        popup.Show(c.prize);
        for (auto kind : {ItemRewardType::Coin, ItemRewardType::Skin, ItemRewardType::Hat}) {
            EXPECT_EQ(Shown(kind), kind == c.shown) << ToString(kind);
        }
        EXPECT_EQ(FigureShown(), c.figure);
        EXPECT_EQ(popup.amount->text, c.amount);
    }
    EXPECT_EQ(HatPicturesShown(), std::vector<int>{3});  // the fourth picture alone
    EXPECT_TRUE(log.errors.empty());
}

// The same popup shows prize after prize (the lucky spin in a match, the gifts in the menu): what
// one prize hid must not stay hidden, and the figure must not go on wearing an older set.
TEST_F(RewardPopupTest, APrizeAfterAnotherShowsOnlyItsOwnKind) {
    popup.Show({ItemRewardType::Skin, 1, "Jinx", 0});
    EXPECT_EQ(popup.skeletonGraphic->skinName(), "Jinx");
    popup.Show({ItemRewardType::Coin, 200, "", 0});
    EXPECT_FALSE(FigureShown());
    popup.Show({ItemRewardType::Hat, 1, "", 2});
    EXPECT_TRUE(Shown(ItemRewardType::Hat));
    EXPECT_EQ(HatPicturesShown(), std::vector<int>{2});
    // The skin entry and the figure were hidden by the two prizes before, so both must come back,
    // with Frost replacing the Jinx set from the first prize.
    popup.Show({ItemRewardType::Skin, 1, "Frost", 0});
    EXPECT_TRUE(Shown(ItemRewardType::Skin));
    EXPECT_TRUE(FigureShown());
    EXPECT_EQ(popup.skeletonGraphic->skinName(), "Frost");
}

TEST_F(RewardPopupTest, AnEntryWithoutARectangleIsLeftOut) {
    // Put at the front so that a search for coins meets this entry before the real one. The popup
    // has to step over it, warn once and still show the entry that has a rectangle.
    popup.itemRewards.insert(popup.itemRewards.begin(), ItemReward{ItemRewardType::Coin, {}, {}});
    popup.Show({ItemRewardType::Coin, 75, "", 0});
    EXPECT_TRUE(Shown(ItemRewardType::Coin));
    EXPECT_FALSE(Shown(ItemRewardType::Hat));
    EXPECT_EQ(popup.amount->text, "x75");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("no display rectangle"), std::string::npos);
}

TEST_F(RewardPopupTest, AWonPrizeOpensTheClosedPopup) {
    // The fixture opened the popup, so it is closed again and a frame is run. The event must then
    // reach an inactive popup, which means its subscription has to outlast being switched off.
    popup.gameObject().SetActive(false);
    engine.Tick(0.016f);
    EventDispatcherExtension::PostEvent(nullptr, EventID::ShowRewardPopup,
                                        ItemRewardData{ItemRewardType::Skin, 1, "Jinx", 0});
    EXPECT_TRUE(popup.gameObject().activeSelf());
    EXPECT_TRUE(FigureShown());
    EXPECT_EQ(popup.skeletonGraphic->skinName(), "Jinx");
}

TEST_F(RewardPopupTest, TappingOkClosesIt) {
    engine::GameObject* ok = engine.Find("OK");
    ASSERT_NE(ok, nullptr);
    // The button's rectangle is read right after, so the layout has to be brought up to date
    // first. Press and release then land on the same point, which makes a tap.
    canvas.GetComponent<engine::Canvas>()->UpdateLayout();
    engine::Vec2 at = engine::RectOf(*ok).ScreenRect().center();
    ui.PointerDown(0, at);
    ui.PointerUp(0, at);
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

}  // namespace
}  // namespace velkarn
