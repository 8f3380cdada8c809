#pragma once

#include <any>
#include <string_view>

#include "game/fighters/Character.h"

namespace velkarn {

// The fighter the user steers: the match HUD's buttons, with the keyboard or a gamepad as a
// second source (the axis "Horizontal", the buttons "Jump" and "Fire1"), turned into the
// fighter's steering on every physics step; and the wardrobe's choices put on at once.
class Player : public Character {
public:
    // The live player fighter; the match manager clears it when the player dies.
    static inline engine::Ref<Player> instance;

    // The input names the keyboard and the gamepad feed (engine/input's default bindings).
    static constexpr std::string_view horizontalAxis = "Horizontal";
    static constexpr std::string_view jumpButton = "Jump";
    static constexpr std::string_view attackButton = "Fire1";

    float axisX = 0.0f;  // -1 left, 1 right, 0 none; the keyboard axis may give values between
    bool controlByBtn = false;  // a move button is the input source
    bool movePressed = false;
    bool moveLeft = false;

    void OnCreate() override;
    void OnDisable() override;
    void InitInfo(const std::string& _skinName, const std::string& _charName, bool first) override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    // The HUD's buttons, called while `instance` is set and alive.
    void MoveBtnClicked(bool _moveLeft);
    void MoveBtnLeave();
    void JumpBtnClicked();
    void AttackBtnClicked();
    void AttackBtnUp();

    // The physics step's movement and state step.
    void ProcessState();

private:
    void ReadInput();
    void WearHat(int hatId);
    void SkinPickedEvent(engine::Component* sender, const std::any& param);
    void HatPickedEvent(engine::Component* sender, const std::any& param);
};

}  // namespace velkarn
