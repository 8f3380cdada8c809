#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "game/fighters/Character.h"
#include "game/fighters/FighterTuning.h"

namespace velkarn {

// ---------------------------------------------------------------------------------------------
// The controller seam

void Character::PressJump() {
    // Not during a jump's wind-up or a high kick: the press would only be dropped later.
    if (!CanAction()) return;
    if (characterState == CharacterState::StartJump ||
        characterState == CharacterState::HighAttack) {
        return;
    }
    isPressedJump = true;
}

void Character::PressAttack() {
    if (!CanAction()) return;
    attackBtnUp = false;
    attackBtnDown = true;
    Attack();
}

void Character::ReleaseAttack() {
    attackBtnUp = true;
    attackBtnDown = false;
    if (characterState != CharacterState::PowerAttack) powerTimeCnt = 0.0f;
}

void Character::StartJump(CharacterState jumpState) {
    startJump2 = true;
    curJumpForce = jumpCnt == 0 ? jumpForce : jumpForce2;
    ++jumpCnt;
    characterState = jumpState;
}

void Character::Steer(float& axisX) {
    const bool onGround = IsOnGround();
    // The wished speed for the state; the charge holds the fighter where it stands.
    if (characterState == CharacterState::PowerAttack) axisX = 0.0f;
    float speed = speedMoveInAir;
    if (characterState == CharacterState::Walk) speed = walkMove;
    if (characterState == CharacterState::Move) speed = speedMove;
    targetVel_ = {axisX * speed, VerticalVelocity()};
    // In the air a fighter does not push into a wall.
    if (!onGround && WallBefore()) targetVel_.x = 0.0f;

    switch (characterState) {
        case CharacterState::Idle:
            totalAttackOnAir = 0;
            if (axisX != 0.0f) characterState = CharacterState::Move;
            break;
        case CharacterState::Walk:
        case CharacterState::Move:
            if (axisX == 0.0f) characterState = CharacterState::Idle;
            break;
        case CharacterState::OnJumping:
            if (!GiveJumpImpulse() && onGround) Land();
            break;
        case CharacterState::Attack:
            if (HangsInTheAir()) {
                targetVel_ = {};
            } else if (onGround) {
                targetVel_.x = 0.0f;
            }
            break;
        case CharacterState::AirAttack:
            if (onGround) {
                SteerAirKickOnGround();
            } else {
                SteerAirKick();
            }
            break;
        case CharacterState::PowerAttack:
            if (IsPlaying(Names().power(5))) {
                targetVel_.x = facingRight ? kAttacks.powerDash : -kAttacks.powerDash;
            }
            break;
        case CharacterState::HighAttack:
            SteerHighKick(onGround);
            break;
        case CharacterState::Attacked:
        case CharacterState::Fall:
            TakeKnockBack();
            break;
        default:
            break;
    }

    // A press that waited for this step jumps only if nothing (a stagger, a knock-down, an
    // attack) has taken the fighter's control in between; a refused press is dropped. The
    // first jump winds up, any later one before landing is the high kick.
    if (isPressedJump) {
        isPressedJump = false;
        if (CanAction() && (jumpCnt < 2 || onGround)) {
            StartJump(jumpCnt == 0 ? CharacterState::StartJump : CharacterState::HighAttack);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Steering rows

bool Character::TakeKnockBack() {
    // The smallest squared length that still counts as a throw.
    constexpr float kNoThrow = 9.99999944e-11f;
    if (velByAttacked_.x * velByAttacked_.x + velByAttacked_.y * velByAttacked_.y < kNoThrow) {
        return false;
    }
    targetVel_ = velByAttacked_;
    velByAttacked_ = {};
    return true;
}

bool Character::HangsInTheAir() const {
    return prevCharState_ == CharacterState::OnJumping && totalAttackOnAir <= 2;
}

bool Character::GiveJumpImpulse() {
    if (!startJump2) return false;
    targetVel_.y = curJumpForce;
    startJump2 = false;
    return true;
}

void Character::SteerHighKick(bool onGround) {
    if (startJump2) {
        if (IsPlaying(Names().highKick(1))) {
            targetVel_ = {};
        } else {
            GiveJumpImpulse();
        }
    } else if (onGround) {
        Land();
    }
}

void Character::SteerAirKick() {
    if (!IsPlaying(Names().airKick(2))) return;
    if (hasItemType == ItemType::Gun) {
        targetVel_.x = 0.0f;
    } else {
        targetVel_ = {facingRight ? speedMove : -speedMove,
                      VerticalVelocity() - kMotion.airDiveDrop};
    }
}

void Character::SteerAirKickOnGround() {
    AnimationNames n = Names();
    switch (hasItemType) {
        case ItemType::Punch:
            // The fists land with their own finisher, which ends the kick.
            if (IsPlaying(n.airKick(2))) PlayOnce(n.airKick(3), kAirAttack | kEvent);
            break;
        case ItemType::Gun:
            // A gun that never runs out would keep firing for ever: letting go of attack ends it.
            if (attackBtnUp && (itemId_ > 1 || fakeItem)) {
                Land();
            } else if (!IsPlaying(n.attack(2))) {
                Loop(n.attack(2), kAirAttack | kEvent);
            }
            break;
        default:
            Land();
            break;
    }
}

bool Character::WallBefore() const {
    if (!beforePointTf) return false;
    auto shapes = engine::Physics2D::OverlapCircleAll(beforePointTf->transform().position(),
                                                      kMotion.wallProbeRadius);
    for (engine::Collider* shape : shapes) {
        const engine::GameObject& go = shape->gameObject();
        if (go.CompareTag("Ground") || go.CompareTag("Wall")) return true;
    }
    return false;
}

void Character::Land() {
    characterState = CharacterState::Idle;
    jumpCnt = 0;
}

}  // namespace velkarn
