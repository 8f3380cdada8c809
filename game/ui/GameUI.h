#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
class Graphic;
}

namespace velkarn {

class ChangeSkinPopup;
class Character;
class LuckySpinPopup;
class RewardPopup;

// The match's interface, living exactly one match: the on-screen controls that steer the
// player's fighter, the fade-in and 3-2-1 countdown that start the match, the match clock, the
// four win counters, and everything after the last blow: the winner, the payout, doubled coins
// for a rewarded advert, the interstitial, the one-time rating popup, the lucky spin every fifth
// match and the button that starts the next one.
class GameUI : public engine::Component {
public:
    static inline engine::Ref<GameUI> instance;

    // Widgets (scene data). Each control's first child holds its icon.
    engine::Ref<engine::Button> leftBtn, rightBtn, jumpBtn, lightAttackBtn;
    engine::Ref<engine::GameObject> faderRect, faderRectTarget;
    engine::SpritePtr gunSp, swordSp;
    engine::Ref<engine::GameObject> countDownPanel;
    engine::Ref<engine::RichText> countDownToStartGameTxt;
    engine::Ref<engine::Text> countDownToEndGameTxt;
    engine::Ref<engine::RichText> winnerNameTxt;
    engine::Ref<engine::GameObject> endGamePanel;
    engine::Ref<engine::Button> nextMatchBtn;
    engine::Ref<engine::Button> x2Btn;  // its child at index 1 holds the coin label
    engine::Ref<engine::Button> changeSkinBtn;
    engine::Ref<engine::GameObject> controlRect;
    engine::Ref<engine::RichText> redWinMatchAmountTxt, yellowWinMatchAmountTxt,
        blueWinMatchAmountTxt, purpleWinMatchAmountTxt;
    engine::Ref<ChangeSkinPopup> changeSkinPopup;
    engine::Ref<RewardPopup> rewardPopup;
    engine::Ref<LuckySpinPopup> luckySpinPopup;
    engine::Ref<engine::GameObject> ratePopup;
    bool offTime = false;  // the clock never starts

    // Remaining clock ticks of a tenth of a second each; set on the first frame.
    std::int32_t gameTime = 30;
    bool processedEndGame = false;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // The controls' pointer down and up.
    void LeftBtnDown();
    void LeftBtnUp();
    void RightBtnDown();
    void RightBtnUp();
    void JumpBtnDown();
    void JumpBtnUp();
    void LightAttackBtnDown();
    void LightAttackBtnUp();

    void NextMatch();
    void Rate4Star();
    void Rate5Star();

    void OnGetGunEvent(engine::Component* sender, const std::any& param);
    void OnRemoveGunEvent(engine::Component* sender, const std::any& param);
    void StartGameEvent(engine::Component* sender, const std::any& param);
    void EndGameByWinEvent(engine::Component* sender, const std::any& param);
    void SkinPickedEvent(engine::Component* sender, const std::any& param);

    // Alpha only; red, green and blue stay.
    static void SetAlpha(engine::Graphic* graphic, float a);
    // The parent's own graphic, then each direct child's (not deeper).
    static void SetAlphaAll(engine::GameObject& parent, float a);
    static std::string GetTime(std::int32_t second);
    void UpdateWinMatchAmount();

private:
    void WireX2Button();
    void WireChangeSkinButton();
    void SetMatchLength();
    void StartFade();
    void FollowPlayerColor();
    void SwapWinsWithOldColor();
    // Lets go of one move button; the other one, if a second finger still holds it, steers on.
    void MoveButtonUp(bool left);
    void EndGame();
    void MakeX2Inert();
    void PayIntoMatch(std::int32_t coins);
    // The offer shows the match's coins as they stood when the match ended.
    void WriteX2Amount(std::int32_t matchCoins);
    void ShowWinner(const Character& winner, bool& playerWon);
    void ShowLuckySpin();
    void CloseRatePopupWith(const std::string& stars);
    void ShowWardrobe();

    engine::Routine CountDownToStartGame();
    engine::Routine CountDownToEndGame();
    engine::Routine EndGameIE();
    engine::Routine EndGameBtnIE(bool showedAdvert);

    engine::Ref<engine::UiImage> leftBtnImg, rightBtnImg, lightAttackBtnImg, jumpBtnImg;
    engine::RoutineHandle countDownToEndGameCo;
};

}  // namespace velkarn
