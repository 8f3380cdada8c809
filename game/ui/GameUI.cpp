/*
 * Runs a match's screen from the opening slide to the way into the next match. OnStart sets the
 * clock and slides the fader away, a countdown posts StartGame, and StartGameEvent starts the
 * clock; its end or EndGameByWin leads to EndGame, then EndGameIE, which pays and shows the
 * result, and EndGameBtnIE, which brings up the buttons. gameTime links the two halves, since the
 * ticks left become the winner's pay, and processedEndGame lets the ending run once. Touch
 * handlers pass presses to the living player, while OnFrame repaints the icons.
 */
#include "game/ui/GameUI.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "game/fighters/Player.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/CharacterData.h"
#include "game/foundation/Config.h"
#include "game/foundation/Enums.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/MyUtil.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/StringDefine.h"
#include "game/match/GameManager.h"
#include "game/progression/ChangeSkinPopup.h"
#include "game/progression/LuckySpinPopup.h"
#include "game/progression/SkinUtils.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PlatformAccess.h"
#include "game/ui/CoinView.h"

namespace velkarn {

namespace {

using engine::Prefs;

// The match clock counts tenths of a second of game time; newcomers get a longer first two
// matches to find the buttons.
struct MatchClockTuning {
    float tickSeconds = 0.1f;
    // 450 ticks of 0.1 seconds make 45 seconds, and the usual 300 make 30.
    std::int32_t newcomerTicks = 450;
    std::int32_t usualTicks = 300;
    std::int32_t newcomerMatches = 2;
    std::int32_t timeUpFrom = 100;  // the warning sound, every second from here down
    std::int32_t timeUpEvery = 10;
};
constexpr MatchClockTuning kClock;

struct OpeningTuning {
    float fadeSeconds = 1.2f;
    std::int32_t countFrom = 3;
    float countStepSeconds = 1.0f;
};
constexpr OpeningTuning kOpening;

struct EndOfMatchTuning {
    std::int32_t consolationCoins = 50;  // a lost match, or nobody left standing
    std::int32_t payoutStep = 10;        // a win pays the ticks left, rounded up to this
    float interstitialDelay = 1.5f;
    float afterAdvertDelay = 0.5f;
    float nextMatchDelayWithOffer = 2.0f;  // the doubled-coins offer is seen before the way out
    std::int32_t rateAtSessionMatch = 4;
    std::int32_t luckySpinEvery = 5;
    float usedButtonAlpha = 0.5f;
};
constexpr EndOfMatchTuning kEnd;

struct ControlLook {
    float pressedAlpha = 0.7f;
    float releasedAlpha = 1.0f;
};
constexpr ControlLook kControl;

// The winner's name takes the winning team's colour.
struct WinnerColor {
    SkinColor skinColor;
    engine::Color color;
};
constexpr WinnerColor kWinnerColors[] = {
    {SkinColor::Red, {1, 0, 0, 1}},
    {SkinColor::Yellow, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}},
    {SkinColor::Blue, {0, 0, 1, 1}},
    {SkinColor::Purple, engine::Color::FromBytes(0x9D, 0x02, 0xFF)},
};

constexpr const char* kNoWinner = "NO ONE";

// The player's fighter, while it exists and is alive.
Player* LivePlayer() {
    // Null covers both a missing and a dead fighter, so the control handlers need a single test
    // before passing a press on.
    Player* player = Player::instance.get();
    return player && player->IsLive() ? player : nullptr;
}

// The icon is the image on the button's first child. A missing button, no children or no image
// there gives null, which SetAlpha and the gun handlers accept.
engine::UiImage* IconOf(const engine::Ref<engine::Button>& button) {
    if (!button) return nullptr;
    const auto& children = button->transform().children();
    return children.empty() ? nullptr
                            : children.front()->gameObject().GetComponent<engine::UiImage>();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject().SetActive(active);
}

std::int32_t WinsOf(const std::string& colorName) {
    // The count arrives as text, the same text the labels show; it has to begin with a number,
    // because std::stoi throws on anything else.
    return std::stoi(CharacterData::GetWinMatchAmount(colorName));
}

}  // namespace

void GameUI::OnCreate() {
    instance = this;
    Config::BannerPlace = "Game";
    Config::OpenAdFirstShow = false;  // no first-launch app-open advert once a match is reached
    if (changeSkinPopup) changeSkinPopup->gameObject().SetActive(false);
    // A scene without the wardrobe leaves its button out.
    if (!changeSkinPopup) SetActive(changeSkinBtn, false);

    // Looked up once here, before the gun events that change the attack icon's sprite are listened
    // for.
    leftBtnImg = IconOf(leftBtn);
    rightBtnImg = IconOf(rightBtn);
    jumpBtnImg = IconOf(jumpBtn);
    lightAttackBtnImg = IconOf(lightAttackBtn);

    // The reward popup opens itself for ShowRewardPopup (its host sits beside it).
    EventDispatcherExtension::RegisterListener(this, EventID::GetGun,
                                               EventCallback::Of(this, &GameUI::OnGetGunEvent));
    EventDispatcherExtension::RegisterListener(this, EventID::RemoveGun,
                                               EventCallback::Of(this, &GameUI::OnRemoveGunEvent));
    EventDispatcherExtension::RegisterListener(this, EventID::StartGame,
                                               EventCallback::Of(this, &GameUI::StartGameEvent));
    EventDispatcherExtension::RegisterListener(this, EventID::EndGameByWin,
                                               EventCallback::Of(this, &GameUI::EndGameByWinEvent));
    EventDispatcherExtension::RegisterListener(this, EventID::SkinPicked,
                                               EventCallback::Of(this, &GameUI::SkinPickedEvent));

    WireX2Button();
    WireChangeSkinButton();
}

void GameUI::WireX2Button() {
    if (!x2Btn) return;
    // The handlers hold a Ref and test it before use, because a rewarded advert finishes some time
    // after the click, when this screen may be gone.
    engine::Ref<GameUI> self = this;
    x2Btn->onClick.push_back([self] {
        AdsManager* ads = AdsManager::instance.get();
        // Without a loaded video the click does nothing, and the button stays usable for a later
        // try.
        if (!self || !ads || !ads->IsLoadedVideo()) return;
        ads->ShowRewardedAd(
            [self] {
                if (!self) return;
                // Made inert before the coins are paid, so that a match is doubled once. A match
                // that earned 50 has already put 50 in the wallet, and this adds the second 50.
                self->MakeX2Inert();
                // The match's coins once more; the match's own count stays as it was.
                if (GameManager* gm = GameManager::instance.get()) CoinView::AddCoin(gm->gameCoin);
            },
            "x2EndGame");
    });
}

void GameUI::WireChangeSkinButton() {
    if (!changeSkinBtn) return;
    engine::Ref<GameUI> self = this;
    changeSkinBtn->onClick.push_back([self] {
        if (!self) return;
        AudioManager::PlayUI(AudioType::NormalClick);
        self->ShowWardrobe();
    });
}

// The wardrobe opens with the player's colour (a trial skin counts) and stops the match camera
// itself while it is open.
void GameUI::ShowWardrobe() {
    if (changeSkinPopup) changeSkinPopup->Open(SkinUtils::GetCurrentPlayerColor());
}

void GameUI::ShowLuckySpin() {
    if (luckySpinPopup) luckySpinPopup->Open();
}

void GameUI::OnStart() {
    if (AudioManager* audio = AudioManager::instance.get()) {
        audio->StopAll();
        audio->PlayMusicMenu(true, true);
    }
    SetMatchLength();
    StartFade();
    FollowPlayerColor();
    UpdateWinMatchAmount();
    if (AdsManager* ads = AdsManager::instance.get()) ads->RequestBanner();
}

void GameUI::SetMatchLength() {
    // The turn is counted when the match screen starts, not when the match ends, so an abandoned
    // match uses one up. Turns 1 and 2 get 450 ticks, turn 3 and later 300.
    std::int32_t turn = Prefs::GetInt(StringDefine::LastPlayTurn, 0) + 1;
    Prefs::SetInt(StringDefine::LastPlayTurn, turn);
    gameTime = turn <= kClock.newcomerMatches ? kClock.newcomerTicks : kClock.usualTicks;
    if (countDownToEndGameTxt) countDownToEndGameTxt->text = GetTime(gameTime);
}

// Each way through here leads to one CountDownToStartGame: at once without the fader or its
// target, when the slide completes, or straight away when no tween could be made. Starting it
// twice would post StartGame twice.
void GameUI::StartFade() {
    SetActive(countDownPanel, false);
    if (!faderRect || !faderRectTarget) {
        StartRoutine(CountDownToStartGame());
        return;
    }
    faderRect->SetActive(true);
    // The target's place comes from the layout, which has not run before the first draw.
    if (auto* ui = engine().GetSystem<engine::UiSystem>()) ui->UpdateLayout();
    engine::Ref<GameUI> self = this;
    engine::TweenHandle fade = engine::Tween::MoveLocal(
        *faderRect, faderRectTarget->transform().localPosition(), kOpening.fadeSeconds);
    fade.OnComplete([self] {
        if (!self) return;
        SetActive(self->faderRect, false);
        self->StartRoutine(self->CountDownToStartGame());
    });
    // Without a tween service there is no slide, but the match must still start.
    if (!fade) {
        faderRect->SetActive(false);
        StartRoutine(CountDownToStartGame());
    }
}

// Counting from 3 writes 3, 2, 1 and 0 with a second after each of the first three. At 0 the loop
// breaks before waiting, so the panel closes and the match starts about three seconds after the
// count began.
engine::Routine GameUI::CountDownToStartGame() {
    SetActive(countDownPanel, true);
    for (std::int32_t counter = kOpening.countFrom;; --counter) {
        if (countDownToStartGameTxt) countDownToStartGameTxt->text = std::to_string(counter);
        if (counter <= 0) break;
        co_await engine::WaitSeconds{kOpening.countStepSeconds};
    }
    SetActive(countDownPanel, false);
    EventDispatcherExtension::PostEvent(this, EventID::StartGame);
}

void GameUI::StartGameEvent(engine::Component*, const std::any&) {
    // With offTime set the clock is not started, so the match does not run out of time and ends
    // through EndGameByWin.
    if (offTime) return;
    // A repeated StartGame replaces the running clock instead of adding a second one that would
    // count gameTime down at double speed. gameTime is not reset here, so the new clock goes on
    // from the ticks left.
    countDownToEndGameCo.Stop();
    countDownToEndGameCo = StartRoutine(CountDownToEndGame());
}

engine::Routine GameUI::CountDownToEndGame() {
    if (countDownToEndGameTxt) countDownToEndGameTxt->text = GetTime(gameTime);
    while (gameTime > 0) {
        co_await engine::WaitSeconds{kClock.tickSeconds};
        // An advert on screen holds the clock where it is.
        if (Config::Pause) continue;
        --gameTime;
        // Tested after the decrement, so the sound comes at 100, 90 and so on down to 0, about
        // once a second through the last ten seconds.
        if (gameTime <= kClock.timeUpFrom && gameTime % kClock.timeUpEvery == 0)
            AudioManager::PlayInGame(AudioType::TimeUp);
        if (countDownToEndGameTxt) countDownToEndGameTxt->text = GetTime(gameTime);
    }
    // Listeners are told that time is up before the ending starts and the survivors are counted.
    EventDispatcherExtension::PostEvent(this, EventID::EndGameByEndTime);
    EndGame();
}

void GameUI::EndGameByWinEvent(engine::Component*, const std::any&) {
    // Stopping the clock freezes gameTime, which ShowWinner turns into the payout, and keeps the
    // time-up ending from following a win.
    countDownToEndGameCo.Stop();
    EndGame();
}

void GameUI::EndGame() {
    // Any trial hat or skin lasts one match.
    engine::PrefChanges trialOver;
    // Both values go into one commit, so a trial hat and a trial skin end together.
    trialOver.SetInt(StringDefine::TrialHatId, -1);
    trialOver.SetString(StringDefine::TrialSkinName, "");
    Prefs::Commit(trialOver);
    StartRoutine(EndGameIE());
}

engine::Routine GameUI::EndGameIE() {
    // The time-up and the win events can both lead here. Whichever comes second leaves at this
    // line, before anything is counted or paid again.
    if (processedEndGame) co_return;
    processedEndGame = true;
    SetActive(nextMatchBtn, false);
    SetActive(controlRect, false);
    SetActive(endGamePanel, true);
    bool playerWon = false;

    // The default is 1, so the first match to end on a new installation stores 2.
    Prefs::SetInt(StringDefine::PlayedMatchAmount,
                  Prefs::GetInt(StringDefine::PlayedMatchAmount, 1) + 1);

    GameManager* gm = GameManager::instance.get();
    const Character* winner = nullptr;
    int alive = 0;
    // Holds the last living fighter found, so it means a winner only when alive is exactly 1.
    // Without a GameManager alive stays 0 and the match has no winner.
    if (gm) {
        for (const auto& fighter : gm->characters()) {
            if (!fighter || !fighter->IsLive()) continue;
            ++alive;
            winner = fighter.get();
        }
    }
    if (alive == 1) {
        ShowWinner(*winner, playerWon);
    } else {
        // Reached with nobody standing and also with two or more still alive when time runs out;
        // either way the player gets the consolation coins.
        if (winnerNameTxt) winnerNameTxt->text = kNoWinner;
        if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogLoose();
        PayIntoMatch(kEnd.consolationCoins);
    }

    // Read after the payment above, so it includes it: 20 coins gathered in the match and a payout
    // of 130 give 150 to double.
    const std::int32_t matchCoins = gm ? gm->gameCoin : 0;
    // Hidden while its amount is written; EndGameBtnIE shows it once the advert part is over.
    SetActive(x2Btn, false);
    WriteX2Amount(matchCoins);

    // Has to come before the jingle, which it would otherwise cut off.
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopAll();
    // Raised before EndGameBtnIE runs, so its rating and lucky spin tests count the match that has
    // just ended.
    ++Config::playedMatchInSession;

    const AudioType jingle = playerWon ? AudioType::Win : AudioType::Lose;
    bool showedAdvert = false;
    AdsManager* ads = AdsManager::instance.get();
    if (ads && ads->IsLoadedInterAd()) {
        co_await engine::WaitSeconds{kEnd.interstitialDelay};
        // The advert may have gone in the meantime; the jingle plays either way.
        if (AdsManager* still = AdsManager::instance.get()) {
            // The jingle is handed over as a callback rather than played here, so its moment is
            // left to the advert manager.
            still->ShowInterAd([jingle] { AudioManager::PlayInGame(jingle); }, "NextMatch", 0);
        } else {
            AudioManager::PlayInGame(jingle);
        }
        // Set even if the manager disappeared during the wait; all it does is add the half-second
        // pause in EndGameBtnIE.
        showedAdvert = true;
    } else {
        AudioManager::PlayInGame(jingle);
    }
    co_await EndGameBtnIE(showedAdvert);
}

// Expects the sole survivor. It colours and names the winner, pays the player and adds the win to
// the winner's colour; playerWon goes back to the caller to choose the jingle.
void GameUI::ShowWinner(const Character& winner, bool& playerWon) {
    if (winnerNameTxt) {
        // The fighter's colour is held as text, so it is compared by name. A skin matching none of
        // the four leaves the label's colour as it was.
        for (const auto& [skinColor, color] : kWinnerColors) {
            if (winner.skinColor == ToString(skinColor)) winnerNameTxt->color = color;
        }
    }
    AnalyticsManager* analytics = AnalyticsManager::instance.get();
    // The player's own fighter, whatever it wears: its colour, a set, or a trial skin.
    playerWon = winner.entityType() == EntityType::Player;
    if (playerWon) {
        if (analytics) analytics->LogWin();
        // The division is done in double because integer division would drop the remainder before
        // ceil could round it up. 124 ticks left give 13 steps and 130 coins, while 120 give
        // exactly 120.
        const auto steps =
            static_cast<std::int32_t>(std::ceil(static_cast<double>(gameTime) / kEnd.payoutStep));
        const std::int32_t payout = steps * kEnd.payoutStep;
        // A player who is the last one standing only as the clock reaches 0 has no ticks left and
        // is paid nothing.
        if (payout > 0) PayIntoMatch(payout);
    } else {
        if (analytics) analytics->LogLoose();
        PayIntoMatch(kEnd.consolationCoins);
    }
    // Counted for any winner, not just the player, and before the labels are refreshed so that
    // they show the new total.
    ++CharacterData::CharacterWin[winner.skinColor];
    UpdateWinMatchAmount();
    engine::Log::Info("wwwwwwwwwwwwwwww:" + winner.playerName);
    // The label reads markup, so the name is escaped to appear as typed.
    if (winnerNameTxt) winnerNameTxt->text = engine::RichText::Escape(winner.playerName);
}

// Relies on the button's layout: the second child carries the amount. With fewer children, or no
// text on that child, nothing is written.
void GameUI::WriteX2Amount(std::int32_t matchCoins) {
    if (!x2Btn) return;
    const auto& children = x2Btn->transform().children();
    if (children.size() < 2) return;
    if (auto* label = children[1]->gameObject().GetComponent<engine::Text>()) {
        label->text = std::string("+").append(MyUtil::FormatMoney(matchCoins));
    }
}

// Keeps two totals in step: gameCoin, the match's own count that the doubling offer pays again,
// and the saved wallet. The wallet is paid at once, so these coins do not depend on the offer
// being taken.
void GameUI::PayIntoMatch(std::int32_t coins) {
    if (GameManager* gm = GameManager::instance.get()) gm->gameCoin += coins;
    CoinView::AddCoin(coins);
}

engine::Routine GameUI::EndGameBtnIE(bool showedAdvert) {
    GameManager* gm = GameManager::instance.get();
    const std::int32_t matchCoins = gm ? gm->gameCoin : 0;
    // With nothing to double the button still appears below, but dimmed and dead.
    if (matchCoins <= 0) MakeX2Inert();
    if (showedAdvert) co_await engine::WaitSeconds{kEnd.afterAdvertDelay};

    // Asked once per installation, at the end of the fourth match of a session.
    if (Config::playedMatchInSession == kEnd.rateAtSessionMatch &&
        Prefs::GetInt(StringDefine::ShowRateDialog, 0) == 0) {
        SetActive(ratePopup, true);
        // Stored when the popup is shown, not when it is answered, so closing the game without
        // choosing also counts as asked.
        Prefs::SetInt(StringDefine::ShowRateDialog, 1);
    }
    // Opens when the session count reaches 5, 10, 15 and so on.
    if (Config::playedMatchInSession % kEnd.luckySpinEvery == 0) ShowLuckySpin();

    SetActive(x2Btn, true);
    AdsManager* ads = AdsManager::instance.get();
    // The way out is held back two seconds only when the offer can be used, that is, with coins to
    // double and a video loaded. Otherwise both buttons appear together.
    if (matchCoins > 0 && ads && ads->IsLoadedVideo())
        co_await engine::WaitSeconds{kEnd.nextMatchDelayWithOffer};
    SetActive(nextMatchBtn, true);
}

void GameUI::MakeX2Inert() {
    if (!x2Btn) return;
    x2Btn->interactable = false;
    SetAlphaAll(x2Btn->gameObject(), kEnd.usedButtonAlpha);
}

// --- Win counters ---

void GameUI::FollowPlayerColor() {
    const SkinColor current = SkinUtils::GetCurrentPlayerColor();
    if (Config::oldColor == SkinColor::None) Config::oldColor = current;
    if (Config::oldColor != current) SwapWinsWithOldColor();
}

void GameUI::SkinPickedEvent(engine::Component*, const std::any&) {
    SwapWinsWithOldColor();
}

// The player's wins move with the player to a new colour, and the colour left takes the new
// colour's wins.
void GameUI::SwapWinsWithOldColor() {
    const SkinColor current = SkinUtils::GetCurrentPlayerColor();
    if (current != SkinColor::None && Config::oldColor != SkinColor::None) {
        const std::string now(ToString(current));
        const std::string before(ToString(Config::oldColor));
        // Saved first, because the next line overwrites it. Going from Red with 3 wins to Blue
        // with 1 leaves Blue with 3 and Red with 1.
        const std::int32_t nowWins = WinsOf(now);
        CharacterData::CharacterWin[now] = WinsOf(before);
        CharacterData::CharacterWin[before] = nowWins;
        // Remembering the new colour makes a repeated call harmless: it then swaps the colour with
        // itself and changes nothing.
        Config::oldColor = current;
    }
    UpdateWinMatchAmount();
}

void GameUI::UpdateWinMatchAmount() {
    const std::pair<const engine::Ref<engine::RichText>*, SkinColor> labels[] = {
        {&redWinMatchAmountTxt, SkinColor::Red},
        {&yellowWinMatchAmountTxt, SkinColor::Yellow},
        {&blueWinMatchAmountTxt, SkinColor::Blue},
        {&purpleWinMatchAmountTxt, SkinColor::Purple},
    };
    // A scene may leave out some of the four labels; those are skipped.
    for (const auto& [label, team] : labels) {
        if (*label) (*label)->text = CharacterData::GetWinMatchAmount(std::string(ToString(team)));
    }
}

// --- Controls ---

void GameUI::LeftBtnDown() {
    SetAlpha(leftBtnImg.get(), kControl.pressedAlpha);
    // The flag is the direction: true for left, false for right.
    if (Player* player = LivePlayer()) player->MoveBtnClicked(true);
}

void GameUI::LeftBtnUp() {
    SetAlpha(leftBtnImg.get(), kControl.releasedAlpha);
    MoveButtonUp(true);
}

void GameUI::RightBtnDown() {
    SetAlpha(rightBtnImg.get(), kControl.pressedAlpha);
    if (Player* player = LivePlayer()) player->MoveBtnClicked(false);
}

void GameUI::RightBtnUp() {
    SetAlpha(rightBtnImg.get(), kControl.releasedAlpha);
    MoveButtonUp(false);
}

// The keyboard and the pad steer the player themselves; the icons show their presses as they
// show a finger's.
void GameUI::OnFrame() {
    const float axis = engine::Input::GetAxisRaw(Player::horizontalAxis);
    const std::pair<const engine::Ref<engine::Button>*, bool> controls[] = {
        {&leftBtn, axis < 0.0f},
        {&rightBtn, axis > 0.0f},
        {&jumpBtn, engine::Input::GetButton(Player::jumpButton)},
        {&lightAttackBtn, engine::Input::GetButton(Player::attackButton)},
    };
    // Same order as controls above, since one index walks both lists; a control added to one needs
    // its icon in the other and a larger loop bound.
    const engine::Ref<engine::UiImage>* icons[] = {&leftBtnImg, &rightBtnImg, &jumpBtnImg,
                                                   &lightAttackBtnImg};
    for (int i = 0; i < 4; ++i) {
        const auto& [button, keyHeld] = controls[i];
        // Worked out afresh each frame, so an icon held by both key and finger stays dimmed until
        // both let go, whatever alpha the button handlers set in between.
        const bool pressed = keyHeld || (*button && (*button)->isPressed());
        SetAlpha(icons[i]->get(), pressed ? kControl.pressedAlpha : kControl.releasedAlpha);
    }
}

// Lifting one finger must not stop a player who still holds the other side. With left and right
// both down, releasing left sends the player right; with nothing else held, the movement ends.
void GameUI::MoveButtonUp(bool left) {
    Player* player = LivePlayer();
    if (!player) return;
    const engine::Ref<engine::Button>& other = left ? rightBtn : leftBtn;
    if (other && other->isPressed()) {
        player->MoveBtnClicked(!left);
    } else {
        player->MoveBtnLeave();
    }
}

void GameUI::JumpBtnDown() {
    SetAlpha(jumpBtnImg.get(), kControl.pressedAlpha);
    if (Player* player = LivePlayer()) player->JumpBtnClicked();
}

void GameUI::JumpBtnUp() {
    // Only the icon changes here: a jump is passed on at the press, and its release is not
    // reported to the player.
    SetAlpha(jumpBtnImg.get(), kControl.releasedAlpha);
}

void GameUI::LightAttackBtnDown() {
    SetAlpha(lightAttackBtnImg.get(), kControl.pressedAlpha);
    if (Player* player = LivePlayer()) player->AttackBtnClicked();
}

void GameUI::LightAttackBtnUp() {
    SetAlpha(lightAttackBtnImg.get(), kControl.releasedAlpha);
    // Unlike a jump, the end of an attack press is passed on to the player.
    if (Player* player = LivePlayer()) player->AttackBtnUp();
}

void GameUI::OnGetGunEvent(engine::Component*, const std::any&) {
    // Only the picture changes; presses still go through AttackBtnClicked whichever weapon is
    // shown.
    if (lightAttackBtnImg) lightAttackBtnImg->sprite = gunSp;
}

void GameUI::OnRemoveGunEvent(engine::Component*, const std::any&) {
    if (lightAttackBtnImg) lightAttackBtnImg->sprite = swordSp;
}

// --- End buttons ---

void GameUI::NextMatch() {
    AudioManager::PlayUI(AudioType::ClickNextMatch);
    // Pooled objects are handed back before the scene that used them is replaced.
    if (ObjectPool* pool = ObjectPool::Instance.get()) pool->ReleaseAll();
    engine::SceneManager& scenes = engine().scenes();
    // The next match is the active scene loaded anew, which brings a fresh screen whose OnStart
    // counts another turn.
    scenes.LoadScene(scenes.activeScene());
}

void GameUI::Rate4Star() {
    CloseRatePopupWith("4star");
}

void GameUI::Rate5Star() {
    CloseRatePopupWith("5star");
    // Only the five-star answer goes on to the store's review request; four stars are just logged.
    // Without platform services the popup simply closes.
    if (engine::PlatformServices* platform = Platform()) platform->storeReview().RequestReview();
}

void GameUI::CloseRatePopupWith(const std::string& stars) {
    AudioManager::PlayUI(AudioType::NormalClick);
    SetActive(ratePopup, false);
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get()) analytics->LogRate(stars);
}

// --- Utilities ---

void GameUI::SetAlpha(engine::Graphic* graphic, float a) {
    if (graphic) graphic->SetAlpha(a);
}

// Reaches the object and its direct children; graphics nested deeper keep their alpha.
void GameUI::SetAlphaAll(engine::GameObject& parent, float a) {
    SetAlpha(parent.GetComponent<engine::Graphic>(), a);
    for (engine::Transform* child : parent.transform().children())
        SetAlpha(child->gameObject().GetComponent<engine::Graphic>(), a);
}

// The number is shown as it comes, and the callers pass ticks: a 300-tick clock starts at 300 and
// runs for 30 seconds.
std::string GameUI::GetTime(std::int32_t second) {
    return std::to_string(second);
}

}  // namespace velkarn
