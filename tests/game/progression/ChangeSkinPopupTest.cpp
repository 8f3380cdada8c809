/*
 * Drives the wardrobe popup through its button callbacks, over the shipped assets and a pref store
 * that logs which keys each commit saved. A test opens the popup, switches to a tab, focuses an
 * item and presses one of the item's buttons; frames are then stepped so that adverts and scene
 * loads can finish. Results are read from Prefs, the posted events, the commit log and the set of
 * visible buttons. Click insists that the button is on screen, while Press calls the handlers
 * regardless, to show that they guard themselves.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/MyUtil.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/StringDefine.h"
#include "game/match/CameraController.h"
#include "game/progression/ChangeSkinPopup.h"
#include "game/progression/HatData.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinUtils.h"
#include "game/scenes/WardrobePopup.h"
#include "game/ui/CoinView.h"
#include "tests/game/services/ServicesFixture.h"
#include "tests/support/CommitLog.h"

namespace velkarn {
namespace {

using engine::Prefs;

// The wardrobe as the menu builds it, over the shipped catalogue, with adverts that are ready
// at once and take a second to watch.
class ChangeSkinPopupTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
        SkinData::ClearCache();
        HatData::ClearCache();
        auto store = std::make_unique<CommitLog>();
        // The store itself is moved into Prefs, so it logs into a vector of the fixture, which
        // stays within reach afterwards.
        store->commits = &commits;
        Prefs::Use(std::move(store));
        Start(QuickAds());
        // The match scene is registered with an empty builder: a trial can load it, and the test
        // needs no more than the active scene's name.
        engine.scenes().Register("Game", [](engine::Engine&) {});
        engine.AddSystem<engine::UiSystem>(engine);
        engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
        if (withPool) engine.CreateObject("ObjectPool").AddComponent<ObjectPool>();
        // Both events go into one list, so that their order relative to each other can be checked.
        for (EventID id : {EventID::SkinPicked, EventID::HatPicked}) {
            EventDispatcherExtension::RegisterListener(
                nullptr, id,
                EventCallback::Bind(nullptr, [this, id](engine::Component*, const std::any& p) {
                    posted.push_back(Describe(id, p));
                }));
        }
        Build();
    }
    // The popup as a freshly loaded screen holds it.
    void Build() {
        // After a scene load the old canvas and popup are gone, so both pointers are replaced
        // before a test uses them again.
        canvas = &engine::CreateCanvas(engine, "Canvas");
        popup = &WardrobePopup::Build(*canvas);
        Frames(1);
    }
    void TearDown() override {
        SkinData::ClearCache();
        HatData::ClearCache();
        ServicesFixture::TearDown();
    }

    // HatPicked must carry an int, as the cast by value throws on anything else. SkinPicked
    // carries a string for a set alone, so the pointer form of the cast is used, which gives null
    // when the type differs: Mariner becomes "SkinPicked Mariner", a colour just "SkinPicked".
    static std::string Describe(EventID id, const std::any& p) {
        if (id == EventID::HatPicked) return "HatPicked " + std::to_string(std::any_cast<int>(p));
        const auto* name = std::any_cast<std::string>(&p);
        return std::string("SkinPicked") + (name ? " " + *name : "");
    }

    void Open() {
        popup->Open(SkinColor::Red);
        Frames(1);
    }
    // A player's press: only a button on screen answers it.
    void Click(const engine::Ref<engine::Button>& button) {
        // A failed ASSERT returns from this helper alone: the press is skipped and the failure
        // recorded, but the calling test goes on.
        ASSERT_TRUE(button && button->gameObject().activeInHierarchy() && button->enabled())
            << (button ? button->gameObject().name : "none") << " is not on screen";
        Press(button);
    }
    // What a stale button does (a press landing as it hides, a key bound to it).
    static void Press(const engine::Ref<engine::Button>& button) {
        for (const auto& click : button->onClick) click();
    }
    void OpenTab(TabType tab) {
        // The current tab gets no second press, so a loop can ask for the same tab again and
        // again.
        if (popup->currentTabBtn && popup->currentTabBtn->tabType == tab) return;
        for (const TabBtn& entry : popup->tabBtns) {
            if (entry.tabType == tab) Click(entry.btn);
        }
    }
    void WatchAdvert() {
        // 1.2 seconds outlast the one-second advert, so closing it counts as watched; the two
        // frames after it let the result reach the popup.
        Seconds(1.2f);
        platform->ads().PressClose();
        Frames(2);
    }
    void SkipAdvert() {
        // No time passes before the skip, so the advert ends unwatched.
        platform->ads().PressSkip();
        Frames(2);
    }
    void FocusHat(int id) {
        for (auto& item : popup->hatItemViews) {
            // The matching tab must be open first, or Click refuses the button. Returning on the
            // first match means that FAIL is reached only when no view has the id.
            if (item->hatData.id == id) return Click(item->btn);
        }
        FAIL() << "no hat " << id;
    }
    void FocusSet(const std::string& name) {
        for (auto& item : popup->skinItemViews) {
            if (item->skinData.name == name) return Click(item->btn);
        }
        FAIL() << "no set " << name;
    }

    // The buttons of the focused item that are on screen, in declaration order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto* b :
             {&popup->selectedBtn, &popup->selectBtn, &popup->priceBtn, &popup->adsBtn,
              &popup->adsBtn2, &popup->trialBtn, &popup->trialBtn2}) {
            // Reads the button's own flag, not that of its parents, so this tells what the popup
            // switched on for the item.
            if ((*b)->gameObject().activeSelf()) out.push_back((*b)->gameObject().name);
        }
        return out;
    }
    static std::string SecondChildText(const engine::Ref<engine::Button>& button) {
        // The caption sits in the second child of the price and advert buttons; a change to their
        // layout has to be followed here.
        return button->transform().children()[1]->gameObject().GetComponent<engine::Text>()->text;
    }
    static bool Owned(const std::string& set) { return SkinData::GetSkinByName(set)->Unlocked(); }
    bool HatShown() const { return popup->hatAnim->gameObject().activeSelf(); }

    bool withPool = true;
    std::vector<std::vector<std::string>> commits;
    std::vector<std::string> posted;
    engine::GameObject* canvas = nullptr;
    ChangeSkinPopup* popup = nullptr;
};

TEST_F(ChangeSkinPopupTest, AFreshPlayerSeesRedFirstAndWornWithTheDefaultHat) {
    Open();
    ASSERT_EQ(popup->colorItemViews.size(), 4u);
    EXPECT_EQ(popup->colorItemViews[0]->mColorData.skinColor, SkinColor::Red);
    EXPECT_EQ(popup->currentColorItemView.get(), popup->colorItemViews[0].get());
    EXPECT_EQ(Shown(), std::vector<std::string>{"SelectedBtn"});
    EXPECT_FALSE(popup->selectedBtn->enabled()) << "the worn mark is not a button";
    EXPECT_TRUE(HatShown());
    // Animation names have two digits, so 01 is hat 1.
    EXPECT_EQ(popup->hatAnim->GetCurrent(0)->animationName(), "01");  // the catalogue's default
    EXPECT_EQ(popup->charAnim->skinName(), "Red");
}

TEST_F(ChangeSkinPopupTest, ChoosingPostsTheEventsInOrderAndSavesTheLook) {
    // Owned in advance so that the select button is offered in place of the price. The trial of
    // another set is stored to see that a real choice ends it.
    SkinData::GetSkinByName("Mariner")->SetUnlocked(true);
    Prefs::SetString(StringDefine::TrialSkinName, "Ronin");
    Open();

    OpenTab(TabType::Set);
    FocusSet("Mariner");
    Click(popup->selectBtn);
    // A set and a hat exclude each other. Choosing the set first puts the hat back to 0 and
    // announces that, then announces the set.
    EXPECT_EQ(posted, (std::vector<std::string>{"HatPicked 0", "SkinPicked Mariner"}));
    EXPECT_EQ(SkinUtils::CurrentSkin(), "Mariner");
    // The fallback of -100 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(StringDefine::PickedHat, -100), 0);
    EXPECT_EQ(Prefs::GetString(StringDefine::TrialSkinName, "?"), "");
    EXPECT_EQ(Shown(), std::vector<std::string>{"SelectedBtn"});

    posted.clear();
    Prefs::SetInt(StringDefine::TrialHatId, 13);
    OpenTab(TabType::Hat);
    FocusHat(13);  // the party hat, owned from the start
    Click(popup->selectBtn);
    // The reverse case: Mariner is taken off first, which posts SkinPicked without a name and
    // returns the player to Red, and then the hat is announced.
    EXPECT_EQ(posted, (std::vector<std::string>{"SkinPicked", "HatPicked 13"}));
    EXPECT_EQ(SkinUtils::CurrentSkin(), "Red") << "a hat is worn over a colour";
    EXPECT_EQ(Prefs::GetInt(StringDefine::TrialHatId, 0), -1);
    EXPECT_EQ(popup->charAnim->skinName(), "Red");

    posted.clear();
    OpenTab(TabType::Color);
    Click(popup->colorItemViews[1]->btn);
    Click(popup->selectBtn);
    // A colour can be worn with a hat, so nothing about the hat is posted.
    EXPECT_EQ(posted, std::vector<std::string>{"SkinPicked"});
    EXPECT_EQ(SkinUtils::CurrentSkin(), ToString(popup->colorItemViews[1]->mColorData.skinColor));
    EXPECT_TRUE(popup->colorItemViews[1]->checkedImg->activeSelf());
    EXPECT_FALSE(popup->colorItemViews[0]->checkedImg->activeSelf());
}

TEST_F(ChangeSkinPopupTest, EachLockedItemOffersWhatItsPriceAndAdvertsAllow) {
    struct Case {
        TabType tab;
        std::string item;  // a set's name or a hat's id
        std::vector<std::string> shown;
        std::string price;
        std::string progress;
    };
    // The expected hat price follows the machine's locale, whereas the set prices below are
    // written with a dot whatever the locale is.
    const std::string hatPrice = MyUtil::GroupDigits(1500, MyUtil::LocaleGroupSeparator());
    // The rows cover each mix. Price and adverts give both buttons; a price alone adds a trial;
    // adverts alone give AdsBtn2 and a trial; neither leaves TrialBtn2 by itself; an owned item
    // can just be selected. Hat 3 has a price and no advert count, yet it still offers an advert,
    // shown as 0/0.
    const Case cases[] = {
        {TabType::Set, "Blaze", {"PriceBtn", "AdsBtn"}, "2.500", "Ads (0/3)"},
        {TabType::Set, "Mariner", {"PriceBtn", "TrialBtn"}, "1.500", ""},
        {TabType::Set, "Ronin", {"TrialBtn2"}, "", ""},
        {TabType::Set, "Frost", {"SelectBtn"}, "", ""},  // owned from the start
        {TabType::Hat, "3", {"PriceBtn", "AdsBtn"}, hatPrice, "Ads (0/0)"},
        {TabType::Hat, "2", {"AdsBtn2", "TrialBtn"}, "", "Ads (0/2)"},
        {TabType::Hat, "13", {"SelectBtn"}, "", ""},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        OpenTab(c.tab);
        c.tab == TabType::Set ? FocusSet(c.item) : FocusHat(std::stoi(c.item));
        EXPECT_EQ(Shown(), c.shown);
        if (!c.price.empty()) {
            EXPECT_EQ(SecondChildText(popup->priceBtn), c.price);
        }
        if (!c.progress.empty()) {
            // AdsBtn2 comes first in the list only when there is no price button, so the first
            // entry tells which of the two advert buttons holds the progress.
            EXPECT_EQ(SecondChildText(c.shown[0] == "AdsBtn2" ? popup->adsBtn2 : popup->adsBtn),
                      c.progress);
        }
        EXPECT_TRUE(popup->selectRect->activeInHierarchy()) << "the focus frame marks it";
    }
}

TEST_F(ChangeSkinPopupTest, BuyingChargesAndUnlocksInOneSaveOrNotAtAll) {
    // One coin short of Mariner's price of 1500.
    CoinView::AddCoin(1499);
    Open();
    OpenTab(TabType::Set);
    FocusSet("Mariner");
    // Drops what adding coins may have saved, so that the log holds the effect of the press alone.
    commits.clear();
    Click(popup->priceBtn);
    EXPECT_FALSE(Owned("Mariner"));
    EXPECT_EQ(CoinView::Balance(), 1499);
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(Shown(), (std::vector<std::string>{"PriceBtn", "TrialBtn"}));

    CoinView::AddCoin(1);
    commits.clear();
    Click(popup->priceBtn);
    EXPECT_TRUE(Owned("Mariner"));
    EXPECT_EQ(CoinView::Balance(), 0);
    ASSERT_EQ(commits.size(), 1u);
    // Both keys go out in the same commit, so a stop between two saves cannot take the coins
    // without giving the set.
    EXPECT_EQ(commits[0], (std::vector<std::string>{"Coin", "UnlockedSkin2"}));
    EXPECT_EQ(Shown(), std::vector<std::string>{"SelectBtn"});

    // The price button of the bought set, pressed again as it hides, charges nothing.
    CoinView::AddCoin(5000);
    // Press is used because the button is hidden by now. With 5000 coins in hand, a missing charge
    // cannot be explained by a lack of money.
    Press(popup->priceBtn);
    EXPECT_EQ(CoinView::Balance(), 5000);
}

TEST_F(ChangeSkinPopupTest, WatchedAdvertsCountTowardsAnUnlockAndSkippedOnesDoNot) {
    Open();
    OpenTab(TabType::Set);
    FocusSet("Blaze");
    // Blaze needs three adverts, so two leave it one short and the skipped one below must not
    // complete it.
    for (int i = 0; i < 2; ++i) {
        Click(popup->adsBtn);
        WatchAdvert();
    }
    EXPECT_EQ(SecondChildText(popup->adsBtn), "Ads (2/3)");

    Click(popup->adsBtn);
    SkipAdvert();
    EXPECT_EQ(SecondChildText(popup->adsBtn), "Ads (2/3)");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"PriceBtn", "AdsBtn"}));

    commits.clear();
    Click(popup->adsBtn);
    WatchAdvert();
    EXPECT_TRUE(Owned("Blaze"));
    EXPECT_EQ(Shown(), std::vector<std::string>{"SelectBtn"});
    ASSERT_EQ(commits.size(), 1u) << "the last advert and the unlock are saved together";
    EXPECT_EQ(commits[0], (std::vector<std::string>{"CurrentAdsSkin3", "UnlockedSkin3"}));

    // A hat with a price and no advert count is owned after one advert.
    OpenTab(TabType::Hat);
    FocusHat(3);
    Click(popup->adsBtn);
    WatchAdvert();
    EXPECT_TRUE(HatData::GetHatByName(3)->Unlocked());
}

TEST_F(ChangeSkinPopupTest, ATrialIsSavedAndTheMatchLoadsAfterTheAdvert) {
    Open();
    OpenTab(TabType::Set);
    FocusSet("Ronin");
    Click(popup->trialBtn2);
    // The Ref turns false once its object is destroyed; the raw popup pointer would dangle after
    // the scene change and could not be tested.
    engine::Ref<ChangeSkinPopup> menuWardrobe = popup;
    WatchAdvert();
    EXPECT_EQ(Prefs::GetString(StringDefine::TrialSkinName, ""), "Ronin");
    EXPECT_EQ(engine.scenes().activeScene(), "Game");
    EXPECT_FALSE(menuWardrobe) << "closed, and gone with the menu";
    // A trial lends the set for a match and leaves it locked.
    EXPECT_FALSE(Owned("Ronin"));

    Build();  // the match scene's own wardrobe
    Open();
    OpenTab(TabType::Hat);
    FocusHat(2);
    Click(popup->trialBtn);
    WatchAdvert();
    EXPECT_EQ(Prefs::GetInt(StringDefine::TrialHatId, -1), 2);
    EXPECT_FALSE(HatData::GetHatByName(2)->Unlocked());
}

// Mends: a tab opened with nothing focused leaves no button of the last tab's item behind, and
// no handler shows an advert or acts without a focused record of its own tab.
TEST_F(ChangeSkinPopupTest, ATabWithNothingFocusedOffersNothingAndStaleButtonsDoNothing) {
    // Enough for hat 3 at 1500, so a stale price button would really charge if its handler let it.
    CoinView::AddCoin(5000);
    Open();
    OpenTab(TabType::Hat);
    FocusHat(3);
    OpenTab(TabType::Set);  // a colour is worn: no set is focused
    EXPECT_EQ(popup->currentSkinItemView.get(), nullptr);
    EXPECT_TRUE(Shown().empty());

    commits.clear();
    for (const auto* b : {&popup->selectBtn, &popup->priceBtn, &popup->adsBtn, &popup->adsBtn2,
                          &popup->trialBtn, &popup->trialBtn2}) {
        Press(*b);
        // Checked after every press, so a failure names the button that started the advert.
        EXPECT_FALSE(Config::ShowingRewardedAd) << (*b)->gameObject().name;
    }
    // Gives anything the presses had queued, such as a scene load, time to take effect before the
    // checks.
    Frames(2);
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(CoinView::Balance(), 5000);
    EXPECT_EQ(Prefs::GetString(StringDefine::TrialSkinName, ""), "");
    EXPECT_EQ(engine.scenes().activeScene(), "");

    // On the colour tab the hat's buttons do nothing either.
    OpenTab(TabType::Color);
    Press(popup->priceBtn);
    Press(popup->adsBtn);
    EXPECT_FALSE(Config::ShowingRewardedAd);
    EXPECT_EQ(CoinView::Balance(), 5000);
}

TEST_F(ChangeSkinPopupTest, TabsReuseTheirPooledViewsWhicheverWayTheyAreOpened) {
    Open();
    const std::size_t sets = SkinData::skinDatas().size();
    for (int round = 0; round < 3; ++round) {
        OpenTab(TabType::Set);
        OpenTab(TabType::Hat);
    }
    OpenTab(TabType::Set);
    EXPECT_EQ(popup->skinItemViews.size(), sets);
    EXPECT_EQ(popup->skinContainer->transform().childCount(), static_cast<int>(sets));
    // Three rounds of switching still need one pooled view per set; a larger number would mean
    // that views were created again instead of being taken back.
    EXPECT_EQ(ObjectPool::Instance->ListSize(popup->skinItemViewPf), sets);
}

class ChangeSkinPopupWithoutPoolTest : public ChangeSkinPopupTest {
protected:
    void SetUp() override {
        // Must be set before the base SetUp runs, since that is where the pool is created or left
        // out.
        withPool = false;
        ChangeSkinPopupTest::SetUp();
    }
};

// Mend: with no pool to take the views, emptying a list once ends and the list is still built.
TEST_F(ChangeSkinPopupWithoutPoolTest, ListsAreBuiltAndEmptiedWithoutAPool) {
    Open();
    OpenTab(TabType::Set);
    OpenTab(TabType::Set);
    Frames(1);
    EXPECT_EQ(popup->skinContainer->transform().childCount(),
              static_cast<int>(SkinData::skinDatas().size()));
}

TEST_F(ChangeSkinPopupTest, TheMatchCameraStandsStillWhileTheWardrobeIsOpen) {
    // Added after the popup was built, so the popup has to find the camera when it opens.
    auto& camera = engine.CreateObject("Camera").AddComponent<CameraController>();
    Open();
    EXPECT_TRUE(camera.mPause);
    Click(popup->closeBtns[0]);
    EXPECT_FALSE(camera.mPause);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // The figure's own flag is read, so closing has to switch it off as well; being under a hidden
    // popup would not be enough.
    EXPECT_FALSE(popup->charAnim->gameObject().activeSelf());
}

TEST_F(ChangeSkinPopupTest, TheHatShowsOverAColourButNotOverAFocusedSet) {
    Open();
    OpenTab(TabType::Set);
    FocusSet("Frost");
    Frames(1);
    // Frost is merely focused here, not yet worn, and that already hides the hat.
    EXPECT_FALSE(HatShown());
    Click(popup->selectBtn);
    OpenTab(TabType::Color);
    Frames(1);
    EXPECT_FALSE(HatShown()) << "a set is worn";
    Click(popup->colorItemViews[1]->btn);
    // Choosing a colour takes the set off, which brings the hat back.
    Click(popup->selectBtn);
    Frames(1);
    EXPECT_TRUE(HatShown());
}

}  // namespace
}  // namespace velkarn
