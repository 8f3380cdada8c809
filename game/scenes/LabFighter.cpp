#include "game/scenes/LabFighter.h"

#include "engine/anim/TrackEntry.h"
#include "engine/physics/Rigidbody2D.h"

namespace velkarn {

void LabFighter::OnCreate() {
    Character::OnCreate();
    SetEntityType(kind);
}

void LabFighter::OnFrame() {
    ShowHpSlider();
    ShowHat();
    Character::OnFrame();
}

void LabFighter::OnPhysicsStep() {
    if (!CanStep()) return;
    Steer();
    BasePhysicsStep();
}

void LabFighter::PressAttack() {
    if (!CanAction()) return;
    attackBtnUp = false;
    attackBtnDown = true;
    Attack();
}

void LabFighter::ReleaseAttack() {
    attackBtnUp = true;
    attackBtnDown = false;
    if (characterState != CharacterState::PowerAttack) powerTimeCnt = 0.0f;
}

void LabFighter::Land() {
    characterState = CharacterState::Idle;
    jumpCnt = 0;
}

void LabFighter::Face(bool right) {
    if (facingRight != right) Flip();
}

void LabFighter::Steer() {
    bool onGround = IsOnGround();
    float vy = rb2D() ? rb2D()->velocity().y : 0.0f;
    float speed = characterState == CharacterState::Move ? speedMove : speedMoveInAir;
    if (characterState == CharacterState::PowerAttack || characterState == CharacterState::Attack) axisX = 0;
    targetVel_ = {axisX * speed, vy};
    AnimationNames n = Names();
    switch (characterState) {
        case CharacterState::Idle:
            totalAttackOnAir = 0;
            if (axisX != 0) characterState = CharacterState::Move;
            break;
        case CharacterState::Move:
            if (axisX == 0) characterState = CharacterState::Idle;
            break;
        case CharacterState::OnJumping:
        case CharacterState::HighAttack:
            if (!startJump2) {
                if (onGround) Land();
            } else if (characterState == CharacterState::HighAttack && IsPlaying(n.highKick(1))) {
                targetVel_ = {};  // hangs in the air through the high kick's wind-up
            } else {
                targetVel_.y = curJumpForce;
                startJump2 = false;
            }
            break;
        case CharacterState::AirAttack:
            if (onGround) {
                Land();
            } else if (IsPlaying(n.airKick(2))) {
                targetVel_ = {facingRight ? speedMove : -speedMove, vy - 5.0f};
            }
            break;
        case CharacterState::PowerAttack:
            if (IsPlaying(n.power(5))) targetVel_.x = facingRight ? 10.0f : -10.0f;
            break;
        case CharacterState::Attacked:
        case CharacterState::Fall:
            if (velByAttacked.x != 0 || velByAttacked.y != 0) {
                targetVel_ = velByAttacked;
                velByAttacked = {};
            }
            break;
        default: break;
    }
    if (wantJump_) {
        wantJump_ = false;
        if (CanAction() && (jumpCnt < 2 || onGround)) {
            StartJump(jumpCnt == 0 ? CharacterState::StartJump : CharacterState::HighAttack);
        }
    }
}

}  // namespace velkarn
