#include "game/fighters/Player.h"

#include <cstdint>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/Config.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/StringDefine.h"
#include "game/match/GameManager.h"
#include "game/progression/HatData.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinUtils.h"

namespace velkarn {

namespace {

// The hat a player wears with no choice saved: the catalogue's "No Hat".
constexpr int kNoHat = 0;

const char* Said(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void Player::OnCreate() {
    Character::OnCreate();
    instance = this;
    SetEntityType(EntityType::Player);
    // A hat on trial for this match wins over the one chosen in the wardrobe.
    int hatId = engine::Prefs::GetInt(StringDefine::TrialHatId, -1);
    if (hatId == -1) hatId = HatData::CurrentPickedHatId().value_or(kNoHat);
    if (hatAnim) hatAnim->SetAnimation(0, HatData::AnimationName(hatId), true);
    EventDispatcherExtension::RegisterListener(this, EventID::SkinPicked,
                                               EventCallback::Of(this, &Player::SkinPickedEvent));
    EventDispatcherExtension::RegisterListener(this, EventID::HatPicked,
                                               EventCallback::Of(this, &Player::HatPickedEvent));
}

void Player::OnDisable() {
    EventDispatcherExtension::RemoveListener(this, EventID::SkinPicked,
                                             EventCallback::Of(this, &Player::SkinPickedEvent));
    EventDispatcherExtension::RemoveListener(this, EventID::HatPicked,
                                             EventCallback::Of(this, &Player::HatPickedEvent));
}

void Player::InitInfo(const std::string& _skinName, const std::string& _charName, bool first) {
    Character::InitInfo(_skinName, _charName, first);
    // A hat is worn only over a plain colour.
    if (SkinData::GetSkinByName(_skinName) && hatAnim) hatAnim->gameObject().SetActive(false);
    // The player's own country, or the colour's flag. A saved country whose flag is gone keeps
    // the flag the base put up rather than showing none.
    std::string key = engine::Prefs::GetString(StringDefine::PlayerFlagName, "");
    if (key.empty()) key = skinColor;
    auto flag = Config::NameFlagSprirePair.find(key);
    if (flagImg && flag != Config::NameFlagSprirePair.end()) {
        flagImg->sprite = flag->second;
        flagImg->gameObject().SetActive(flagImg->sprite != nullptr);
    }
}

void Player::OnFrame() {
    // Settled before the frame, so that a blow the frame strikes does not cut the input short.
    const bool acts = CanStep();
    Character::OnFrame();
    if (acts) ReadInput();
}

void Player::ReadInput() {
    if (controlByBtn) {
        // A held button steers only while the fighter can act; otherwise the wish waits.
        if (!movePressed) {
            axisX = 0.0f;
        } else if (CanAction()) {
            axisX = moveLeft ? -1.0f : 1.0f;
        }
    } else {
        axisX = engine::Input::GetAxisRaw(horizontalAxis);
    }
    if (engine::Input::GetButtonDown(jumpButton)) JumpBtnClicked();
    if (engine::Input::GetButtonDown(attackButton)) AttackBtnClicked();
    if (engine::Input::GetButtonUp(attackButton)) AttackBtnUp();
}

void Player::OnPhysicsStep() {
    if (!CanStep()) return;
    ProcessState();
    BasePhysicsStep();
}

void Player::ProcessState() {
    // Once the match is over, a player back on the ground stands and rests.
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->gameState == GameState::End && IsOnGround()) {
        characterState = CharacterState::Idle;
        axisX = 0.0f;
    }
    Steer(axisX);
}

void Player::MoveBtnClicked(bool _moveLeft) {
    controlByBtn = true;
    movePressed = true;
    moveLeft = _moveLeft;
}

void Player::MoveBtnLeave() {
    controlByBtn = false;
    movePressed = false;
}

void Player::JumpBtnClicked() {
    engine::Log::Info(std::string("JumpBtnClicked InStun():") + Said(InStun()) + " doneAttack:" +
                      Said(doneAttack) + " character:" + std::string(ToString(characterState)));
    PressJump();
}

void Player::AttackBtnClicked() {
    engine::Log::Info(std::string("AttackBtnClicked doneAttack:") + Said(doneAttack) +
                      " character:" + std::string(ToString(characterState)));
    PressAttack();
}

void Player::AttackBtnUp() {
    ReleaseAttack();
}

void Player::WearHat(int hatId) {
    if (!hatAnim) return;
    hatAnim->SetAnimation(0, HatData::AnimationName(hatId), true);
    hatAnim->gameObject().SetActive(true);
}

void Player::SkinPickedEvent(engine::Component*, const std::any&) {
    // The payload is not trusted: the saved choice is what the player now wears.
    std::string look = SkinUtils::GetCurrentPlayerSkinName();
    SkinColor color = SkinUtils::GetCurrentPlayerColor();
    static const std::vector<CharacterInfo> kNoRoster;
    const GameManager* gm = GameManager::instance.get();
    const std::string name =
        GameManager::PlayerDisplayName(gm ? gm->characterInfoes : kNoRoster, look, color);
    InitInfo(look, name, false);
    if (hatAnim) hatAnim->gameObject().SetActive(SkinUtils::SkinIsColor());
}

void Player::HatPickedEvent(engine::Component*, const std::any& param) {
    if (const auto* id = std::any_cast<std::int32_t>(&param)) WearHat(*id);
}

}  // namespace velkarn
