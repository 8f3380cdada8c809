#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/fighters/Player.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/ChangeSkinPopup.h"
#include "game/progression/LuckySpinPopup.h"
#include "game/progression/SkinUtils.h"
#include "game/scenes/FighterTemplates.h"
#include "game/ui/ButtonKeys.h"
#include "game/ui/CoinView.h"
#include "tests/game/ui/HudFixture.h"

namespace velkarn::test {
namespace {

using engine::Prefs;

class GameUITest : public HudFixture {
protected:
    // The services without adverts and a HUD at the end of the session's fourth match, with
    // the rating popup up.
    GameUI& EndFourthMatchOfTheSession() {
        StartServices(false);
        Config::playedMatchInSession = 3;
        GameUI& ui = BuildHud();
        PlayToTheEnd();
        return ui;
    }
    Player& SpawnPlayer() {
        auto tpl = FighterTemplates::Player(
            [](engine::GameObject& root) -> Character& { return root.AddComponent<Player>(); });
        auto& p = *engine.Instantiate(*tpl, {0.0f, 0.0f}).GetComponent<Player>();
        p.InitInfo("Red", "Red", true);
        return p;
    }
    static float IconAlpha(const engine::Ref<engine::Button>& button) {
        return button->transform()
            .children()[0]
            ->gameObject()
            .GetComponent<engine::UiImage>()
            ->color.a;
    }
};

// A thumb holds a move button while other fingers jump and attack; letting go of the second
// move button hands the steering back to the one still held.
TEST_F(GameUITest, EachControlFollowsItsOwnFinger) {
    Player& p = SpawnPlayer();
    GameUI& ui = BuildHud();
    OpenMatch();
    gm->gameState = GameState::Playing;
    Down(1, *ui.rightBtn);
    EXPECT_TRUE(p.movePressed);
    EXPECT_FALSE(p.moveLeft);
    EXPECT_FLOAT_EQ(IconAlpha(ui.rightBtn), 0.7f);
    Down(2, *ui.leftBtn);
    EXPECT_TRUE(p.moveLeft);
    Down(3, *ui.lightAttackBtn);
    EXPECT_TRUE(FramesUntil([&] { return p.characterState == CharacterState::Attack; }, 5));
    Up(3, *ui.lightAttackBtn);
    EXPECT_FLOAT_EQ(IconAlpha(ui.lightAttackBtn), 1.0f);
    Up(2, *ui.leftBtn);
    EXPECT_TRUE(p.movePressed) << "the right button is still held";
    EXPECT_FALSE(p.moveLeft);
    EXPECT_FLOAT_EQ(IconAlpha(ui.rightBtn), 0.7f);
    Up(1, *ui.rightBtn);
    EXPECT_FALSE(p.movePressed);
    EXPECT_FLOAT_EQ(IconAlpha(ui.rightBtn), 1.0f);

    // The keyboard plays the same controls, and their icons show it.
    Key(true, SDL_SCANCODE_A);
    Key(true, SDL_SCANCODE_SPACE);
    Frames(1);
    EXPECT_FLOAT_EQ(IconAlpha(ui.leftBtn), 0.7f);
    EXPECT_FLOAT_EQ(IconAlpha(ui.jumpBtn), 0.7f);
    EXPECT_FLOAT_EQ(IconAlpha(ui.rightBtn), 1.0f);
    Key(false, SDL_SCANCODE_A);
    Key(false, SDL_SCANCODE_SPACE);
    Frames(1);
    EXPECT_FLOAT_EQ(IconAlpha(ui.leftBtn), 1.0f);

    // A fallen player takes no orders; the buttons still answer the finger.
    p.characterState = CharacterState::Die;
    Down(1, *ui.leftBtn);
    EXPECT_FALSE(p.movePressed);
    EXPECT_FLOAT_EQ(IconAlpha(ui.leftBtn), 0.7f);
}

TEST_F(GameUITest, TheFirstTwoMatchesEverAreLonger) {
    struct Case {
        int lastPlayTurn;  // -1: never played
        int ticks;
    };
    for (Case c : {Case{-1, 450}, Case{1, 450}, Case{2, 300}, Case{40, 300}}) {
        Prefs::DeleteAll();
        if (c.lastPlayTurn >= 0) Prefs::SetInt(StringDefine::LastPlayTurn, c.lastPlayTurn);
        GameUI& ui = BuildHud();
        Frames(1);
        EXPECT_EQ(ui.gameTime, c.ticks) << "after " << c.lastPlayTurn << " matches";
        EXPECT_EQ(ui.countDownToEndGameTxt->text, std::to_string(c.ticks));
        EXPECT_EQ(Prefs::GetInt(StringDefine::LastPlayTurn, 0), std::max(c.lastPlayTurn, 0) + 1);
        engine.Destroy(ui.gameObject());
        Frames(1);
    }
}

TEST_F(GameUITest, TheFadeAndThreeTwoOneStartTheMatchOnce) {
    GameUI& ui = BuildHud();
    Frames(1);
    EXPECT_FALSE(Shown(ui.countDownPanel));
    EXPECT_TRUE(Shown(ui.faderRect));
    Seconds(1.25f);  // the fade is over
    EXPECT_FALSE(Shown(ui.faderRect));
    EXPECT_TRUE(Shown(ui.countDownPanel));
    std::vector<std::string> digits;
    for (int i = 0; i < 240 && posted[EventID::StartGame] == 0; ++i) {
        const std::string& now = ui.countDownToStartGameTxt->text;
        if (digits.empty() || digits.back() != now) digits.push_back(now);
        Frames(1);
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(posted[EventID::StartGame], 1);
    EXPECT_FALSE(Shown(ui.countDownPanel));
    const int clockAtStart = ui.gameTime;
    Seconds(1.0f);
    EXPECT_NEAR(ui.gameTime, clockAtStart - 10, 1) << "ten ticks a second once started";
    EXPECT_EQ(ui.countDownToEndGameTxt->text, std::to_string(ui.gameTime));
}

TEST_F(GameUITest, ThePauseFreezesTheClockWhereItStands) {
    GameUI& ui = BuildHud();
    OpenMatch();
    Seconds(0.5f);
    Config::Pause = true;
    Frames(2);
    const int frozen = ui.gameTime;
    Seconds(3.0f);
    EXPECT_EQ(ui.gameTime, frozen);
    EXPECT_EQ(ui.countDownToEndGameTxt->text, std::to_string(frozen));
    Config::Pause = false;
    Seconds(1.0f);
    EXPECT_NEAR(ui.gameTime, frozen - 10, 1);
}

TEST_F(GameUITest, OffTimeKeepsTheClockStill) {
    GameUI& ui = BuildHud();
    ui.offTime = true;
    OpenMatch();
    const int ticks = ui.gameTime;
    Seconds(2.0f);
    EXPECT_EQ(ui.gameTime, ticks);
    EXPECT_FALSE(ui.processedEndGame);
}

// Time runs out with nobody (or several) left standing: nobody wins and the player gets 50.
TEST_F(GameUITest, TimeUpWithoutASingleSurvivorPaysFiftyToNoOne) {
    StartServices(false);
    GameUI& ui = BuildHud();
    OpenMatch();
    ui.gameTime = 3;
    EndOfMatch();
    EXPECT_EQ(posted[EventID::EndGameByEndTime], 1);
    EXPECT_TRUE(Shown(ui.endGamePanel));
    EXPECT_FALSE(Shown(ui.controlRect));
    EXPECT_EQ(engine::RichText::PlainText(ui.winnerNameTxt->text), "NO ONE");
    EXPECT_EQ(gm->gameCoin, 50);
    EXPECT_EQ(CoinView::Balance(), 50);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Loose"}));
    EXPECT_EQ(Prefs::GetInt(StringDefine::PlayedMatchAmount, 0), 2) << "absent counts as 1";
    EXPECT_EQ(Config::playedMatchInSession, 1);
    Tap(*ui.x2Btn);  // no advert to watch: the offer does nothing
    Frames(2);
    EXPECT_EQ(CoinView::Balance(), 50);
    EXPECT_TRUE(ui.x2Btn->interactable);
}

TEST_F(GameUITest, TheLastDeathMeetingTimeUpEndsTheMatchOnce) {
    Prefs::SetInt(StringDefine::TrialHatId, 4);
    Prefs::SetString(StringDefine::TrialSkinName, "Jinx");
    GameUI& ui = BuildHud();
    OpenMatch();
    ui.gameTime = 1;
    ASSERT_TRUE(FramesUntil([&] { return ui.processedEndGame; }));
    dispatcher->PostEvent(EventID::EndGameByWin, gm);
    EndOfMatch();
    EXPECT_EQ(CoinView::Balance(), 50);
    EXPECT_EQ(Prefs::GetInt(StringDefine::PlayedMatchAmount, 0), 2);
    EXPECT_EQ(Config::playedMatchInSession, 1);
    // The trial ends with the match.
    EXPECT_EQ(Prefs::GetInt(StringDefine::TrialHatId, 0), -1);
    EXPECT_EQ(Prefs::GetString(StringDefine::TrialSkinName, "x"), "");
}

TEST_F(GameUITest, TheDoubledCoinsAdvertPaysTheMatchCoinsOnceMore) {
    StartServices(true);
    GameUI& ui = BuildHud();
    OpenMatch();
    gm->gameCoin = 1200;  // coins picked up in the match
    dispatcher->PostEvent(EventID::EndGameByWin, gm);
    EXPECT_FALSE(Shown(ui.x2Btn));
    EndOfMatch();
    const int balance = CoinView::Balance();
    EXPECT_EQ(gm->gameCoin, 1250);
    auto* amount = ui.x2Btn->transform().children()[1]->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(amount->text, "+1.250");

    Tap(*ui.x2Btn);
    Frames(3);
    EXPECT_EQ(CoinView::Balance(), balance + 1250);
    EXPECT_EQ(gm->gameCoin, 1250) << "the match's own count stays";
    EXPECT_FALSE(ui.x2Btn->interactable);
    EXPECT_FLOAT_EQ(ui.x2Btn->GetComponent<engine::UiImage>()->color.a, 0.5f);
    EXPECT_EQ(amount->text, "+1.250");
    Tap(*ui.x2Btn);
    Frames(3);
    EXPECT_EQ(CoinView::Balance(), balance + 1250) << "once only";
}

// With adverts the end waits for the interstitial (1.5 s, then 0.5 s after it) and gives the
// doubled-coins offer 2 s before the next-match button; without, the button comes at once.
TEST_F(GameUITest, TheNextMatchButtonWaitsForTheAdverts) {
    for (bool adverts : {false, true}) {
        SCOPED_TRACE(adverts ? "with adverts" : "without");
        if (adverts) StartServices(true);
        GameUI& ui = BuildHud();
        OpenMatch();
        dispatcher->PostEvent(EventID::EndGameByWin, gm);
        const double ended = engine::Time::timeAsDouble();
        EndOfMatch();
        const double waited = engine::Time::timeAsDouble() - ended;
        EXPECT_NEAR(waited, adverts ? 4.0 : 0.0, 0.1);
        engine.Destroy(ui.gameObject());
        Frames(1);
    }
}

TEST_F(GameUITest, TheRatingIsAskedOnceAndTheSpinEveryFifthMatch) {
    StartServices(false);
    struct Case {
        int sessionMatch;
        bool rate, spin;
    };
    const Case cases[] = {{3, false, false}, {4, true, false},  {5, false, true},
                          {4, false, false}, {10, false, true}, {11, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("match " + std::to_string(c.sessionMatch) + " of the session");
        Config::playedMatchInSession = c.sessionMatch - 1;
        GameUI& ui = BuildHud();
        PlayToTheEnd();
        EXPECT_EQ(Shown(ui.ratePopup), c.rate);
        EXPECT_EQ(ui.luckySpinPopup->gameObject().activeSelf(), c.spin);
        engine.Destroy(ui.gameObject());
        Frames(1);
    }
    EXPECT_EQ(Prefs::GetInt(StringDefine::ShowRateDialog, 0), 1);
}

TEST_F(GameUITest, FiveStarsThankAndAskTheStoreForARating) {
    GameUI& ui = EndFourthMatchOfTheSession();
    ASSERT_TRUE(Shown(ui.ratePopup));
    auto* five = ui.ratePopup->GetComponentsInChildren<engine::Button>().back();
    Tap(*five);
    EXPECT_FALSE(Shown(ui.ratePopup));
    Frames(1);
    EXPECT_TRUE(platform->storeReview().noticeShown());
    EXPECT_EQ(Events().back(), "Rate");
}

TEST_F(GameUITest, TheAttackIconShowsTheGunWhileThePlayerHoldsOne) {
    GameUI& ui = BuildHud();
    auto* icon =
        ui.lightAttackBtn->transform().children()[0]->gameObject().GetComponent<engine::UiImage>();
    dispatcher->PostEvent(EventID::GetGun, nullptr);
    EXPECT_EQ(icon->sprite, ui.gunSp);
    dispatcher->PostEvent(EventID::RemoveGun, nullptr);
    EXPECT_EQ(icon->sprite, ui.swordSp);
}

// The player's wins follow the player to another colour, on the first frame of a match and
// whenever the wardrobe changes it.
TEST_F(GameUITest, TheWinCountersSwapWhenThePlayerChangesColour) {
    CharacterData::CharacterWin = {{"Red", 3}, {"Blue", 1}};
    Config::oldColor = SkinColor::Red;
    Prefs::SetString(StringDefine::CurrentSkin, "Blue");
    GameUI& ui = BuildHud();
    Frames(1);
    EXPECT_EQ(ui.blueWinMatchAmountTxt->text, "3");
    EXPECT_EQ(ui.redWinMatchAmountTxt->text, "1");
    EXPECT_EQ(Config::oldColor, SkinColor::Blue);

    Prefs::SetString(StringDefine::CurrentSkin, "Purple");
    dispatcher->PostEvent(EventID::SkinPicked, nullptr);
    EXPECT_EQ(ui.purpleWinMatchAmountTxt->text, "3");
    EXPECT_EQ(ui.blueWinMatchAmountTxt->text, "0");
    EXPECT_EQ(ui.redWinMatchAmountTxt->text, "1");
    EXPECT_EQ(ui.yellowWinMatchAmountTxt->text, "0");
}

// Enter reaches the buttons a finger could press now: under the rating popup the end buttons
// are out of reach, and the popup's own buttons take the keys.
TEST_F(GameUITest, TheKeysPressWhatAFingerCouldReach) {
    GameUI& ui = EndFourthMatchOfTheSession();
    ASSERT_TRUE(Shown(ui.ratePopup));
    auto* keys = ui.GetComponent<ButtonKeys>();
    PressKey(SDL_SCANCODE_LEFT);  // from five stars to four
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(Shown(ui.ratePopup));
    EXPECT_FALSE(platform->storeReview().noticeShown()) << "four stars ask no store";

    // Now the end card's buttons: the highlight starts on the next match.
    Frames(1);
    EXPECT_EQ(keys->focused(), ui.nextMatchBtn.get());
    auto next = std::find_if(keys->entries.begin(), keys->entries.end(),
                             [&](const auto& e) { return e.button == ui.nextMatchBtn; });
    EXPECT_TRUE(next->focusMark->activeSelf());
    PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(keys->focused(), ui.x2Btn.get());
    EXPECT_FALSE(next->focusMark->activeSelf());

    // The wardrobe opens from the keys, and its own buttons, close included, take them then.
    PressKey(SDL_SCANCODE_LEFT);
    ASSERT_EQ(keys->focused(), ui.changeSkinBtn.get());
    PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(keys->focused()->gameObject().name, "Home") << "the card's corner, left of the row";
    auto home = std::find_if(keys->entries.begin(), keys->entries.end(),
                             [&](const auto& e) { return e.button == keys->focused(); });
    ASSERT_TRUE(home->focusMark) << "ringed like the row's buttons";
    EXPECT_TRUE(home->focusMark->activeSelf());
    PressKey(SDL_SCANCODE_RIGHT);
    PressKey(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(ui.changeSkinPopup->gameObject().activeInHierarchy());
    Frames(1);
    EXPECT_TRUE(IsWithin(keys->focused(), ui.changeSkinPopup->gameObject()));
}

// The advert card at the end of a match covers the end card: its Close takes the keys once the
// countdown is over, as a finger could press it then.
TEST_F(GameUITest, EnterClosesTheAdvertCardOnceItsCountdownIsOver) {
    StartServices(true, Cards::Shown);
    GameUI& ui = BuildHud();
    OpenMatch();
    dispatcher->PostEvent(EventID::EndGameByWin, gm);
    auto* keys = ui.GetComponent<ButtonKeys>();
    auto closeShown = [&] {
        engine::Button* focused = keys->focused();
        return focused && focused->gameObject().name == "Close";
    };
    ASSERT_TRUE(FramesUntil(closeShown, 600));
    PressKey(SDL_SCANCODE_RETURN);
    EndOfMatch();
    Frames(1);
    EXPECT_EQ(keys->focused(), ui.nextMatchBtn.get())
        << "the end card has the keys again, and the next match takes them when it comes";
}

// The banner advert stays up over the match, so nothing the wardrobe or the wheel shows may lie
// under it.
TEST_F(GameUITest, TheWardrobeAndTheWheelStayClearOfTheBanner) {
    StartServices(true);
    GameUI& ui = BuildHud();
    ASSERT_TRUE(FramesUntil([&] { return engine.Find("Banner") != nullptr; }, 300));
    engine.GetSystem<engine::UiSystem>()->UpdateLayout();
    const engine::Rect banner = engine::RectOf(*engine.Find("Banner")).ScreenRect();
    const std::pair<const char*, std::function<engine::GameObject&()>> popups[] = {
        {"wardrobe",
         [&]() -> engine::GameObject& {
             ui.changeSkinPopup->Open(SkinUtils::GetCurrentPlayerColor());
             return ui.changeSkinPopup->gameObject();
         }},
        {"wheel",
         [&]() -> engine::GameObject& {
             ui.luckySpinPopup->Open();
             return ui.luckySpinPopup->gameObject();
         }},
    };
    for (const auto& [name, open] : popups) {
        SCOPED_TRACE(name);
        engine::GameObject& popup = open();
        Frames(1);
        ASSERT_TRUE(popup.activeInHierarchy());
        std::vector<engine::GameObject*> shown;
        for (auto* image : popup.GetComponentsInChildren<engine::UiImage>())
            shown.push_back(&image->gameObject());
        for (auto* label : popup.GetComponentsInChildren<engine::Text>())
            shown.push_back(&label->gameObject());
        for (engine::GameObject* part : shown) {
            const engine::Rect box = engine::RectOf(*part).ScreenRect();
            const bool under = box.x < banner.xMax() && banner.x < box.xMax() &&
                               box.y < banner.yMax() && banner.y < box.yMax();
            EXPECT_FALSE(under) << part->name << " lies under the banner";
        }
        popup.SetActive(false);
    }
}

// The next match is the same scene built afresh; what the pool lent out goes back to it first,
// so nothing it owns is lost with the old scene.
TEST_F(GameUITest, NextMatchHandsBackThePoolAndBuildsTheMatchAgain) {
    int builds = 0;
    engine.scenes().Register("Game", [&](engine::Engine& e) {
        ++builds;
        GameHud::Build(e);
    });
    engine.scenes().LoadScene("Game");
    Frames(1);
    ASSERT_EQ(builds, 1);
    engine::Ref<GameUI> first = GameUI::instance;
    engine::Ref<engine::GameObject> lent = pool->GetObject(pool->hitEffectPf, {1.0f, 2.0f});
    ASSERT_TRUE(lent && lent->activeSelf());

    first->NextMatch();
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first) << "the old HUD went with its scene";
    ASSERT_TRUE(GameUI::instance);
    ASSERT_TRUE(lent) << "the pool kept what it lent";
    EXPECT_FALSE(lent->activeSelf());
}

}  // namespace
}  // namespace velkarn::test
