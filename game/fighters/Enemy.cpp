#include "game/fighters/Enemy.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/match/GameManager.h"
#include "game/match/Item.h"

namespace velkarn {

namespace {

// The AI runs in the physics step, so its clocks run on the step's length.
float Step() {
    return engine::Time::fixedDeltaTime();
}

bool CoinFlip() {
    return engine::Random::Range(0, 2) == 1;
}

Character* AnyOf(const std::vector<Character*>& candidates) {
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

const std::vector<engine::Ref<Character>>& Roster() {
    static const std::vector<engine::Ref<Character>> none;
    return GameManager::instance ? GameManager::instance->characters() : none;
}

// Where the target tests measure from.
engine::Vec2 RangePoint(const Character& fighter) {
    const auto& root = fighter.attackRangeRoot;
    return root ? root->transform().position() : fighter.transform().position();
}

bool MatchHasEnded() {
    return GameManager::instance && GameManager::instance->gameState == GameState::End;
}

}  // namespace

void Enemy::OnCreate() {
    Character::OnCreate();
    SetEntityType(EntityType::Enemy);
    characterState = CharacterState::Idle;
    idleTimeMax = engine::Random::Range(kAi.idleMin, kAi.idleMax);
}

void Enemy::OnPhysicsStep() {
    if (!CanStep()) return;
    AI();
    BasePhysicsStep();
}

void Enemy::AI() {
    targetVel_ = {0.0f, VerticalVelocity()};
    // A staggered or downed fighter only takes its knock-back.
    if (InStun()) {
        TakeKnockBack();
        return;
    }
    // No orders while an advert pauses the match or the AI is switched off.
    if (offAI || Config::Pause) return;

    FindTarget();
    CheckAttack();
    switch (characterState) {
        case CharacterState::Idle:
            Idle();
            break;
        case CharacterState::Move:
            Move();
            break;
        case CharacterState::OnJumping:
            OnJumping();
            break;
        case CharacterState::Attack:
            if (HangsInTheAir()) targetVel_ = {};
            break;
        case CharacterState::AirAttack:
            SteerAirAttack();
            break;
        case CharacterState::HighAttack:
            SteerHighKick(IsOnGround());
            break;
        default:
            // During the wind-up of a jump the fighter stands, or falls, without going forward.
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Targets

void Enemy::FindTarget() {
    FindCloseTarget();
    FindViewTarget();
    FindItemTarget();
    // Once the match is over nobody is shot at from afar.
    if (MatchHasEnded()) targetInView = nullptr;
}

void Enemy::FindCloseTarget() {
    if (Character* player = ChasedPlayer()) {
        targetAttack = InReach(*player) ? player : nullptr;
        return;
    }
    // A target in reach stays one; a fallen one is no target at all.
    if (targetAttack && targetAttack->IsLive() && InReach(*targetAttack)) return;
    std::vector<Character*> candidates;
    for (const engine::Ref<Character>& ref : Roster()) {
        Character* other = ref.get();
        if (!other || other == this || !other->IsLive() || !InReach(*other)) continue;
        // Anyone may go for the player, but an AI fighter is set upon by one at a time.
        if (other->entityType() != EntityType::Player && TakenByAnotherEnemy(*other)) continue;
        candidates.push_back(other);
    }
    targetAttack = AnyOf(candidates);
}

void Enemy::FindViewTarget() {
    if (!targetAttack && !targetInView) {
        if (Character* player = ChasedPlayer()) {
            targetInView = InView(*player) ? player : nullptr;
            return;
        }
        std::vector<Character*> candidates;
        for (const engine::Ref<Character>& ref : Roster()) {
            Character* other = ref.get();
            if (!other || other == this || !other->IsOnGround() || !InView(*other)) continue;
            // The player always catches the eye; another AI fighter only half the time.
            if (other->entityType() == EntityType::Player || CoinFlip()) {
                candidates.push_back(other);
            }
        }
        targetInView = AnyOf(candidates);
        return;
    }
    if (followPlayer) {
        Player* player = Player::instance.get();
        if (!player || targetInView != player || !player->IsLive()) targetInView = nullptr;
    } else if (targetInView && !InView(*targetInView)) {
        targetInView = nullptr;
    }
}

void Enemy::FindItemTarget() {
    if (itemTaget) {
        // An armed fighter looks for nothing more.
        if (hasItemType != ItemType::None) itemTaget = nullptr;
        return;
    }
    if (!GameManager::instance) return;
    engine::Vec2 here = transform().position();
    float nearest = std::numeric_limits<float>::max();
    for (const engine::Ref<Item>& ref : GameManager::instance->items()) {
        Item* item = ref.get();
        if (!item) continue;
        float distance = engine::Vec2::Distance(here, item->transform().position());
        if (distance < nearest) {
            nearest = distance;
            itemTaget = item;
        }
    }
}

Character* Enemy::ChasedPlayer() const {
    Player* player = Player::instance.get();
    return followPlayer && player && player->IsLive() ? player : nullptr;
}

bool Enemy::TakenByAnotherEnemy(const Character& candidate) const {
    for (const engine::Ref<Character>& ref : Roster()) {
        auto* enemy = dynamic_cast<Enemy*>(ref.get());
        if (enemy && enemy != this && enemy->targetAttack == &candidate) return true;
    }
    return false;
}

bool Enemy::InReach(const Character& other) const {
    engine::Vec2 d = RangePoint(other) - RangePoint(*this);
    return std::fabs(d.x) <= attackRange && std::fabs(d.y) < kAi.closeHeight;
}

bool Enemy::InView(const Character& other) const {
    return engine::Vec2::Distance(RangePoint(other), RangePoint(*this)) <= attackView;
}

// ---------------------------------------------------------------------------------------------
// Attacks

void Enemy::CheckAttack() {
    // With nothing to hit the clock is full, so the first blow at a new target comes at once.
    bool shootsAtView = targetInView && hasItemType == ItemType::Gun;
    if (!targetAttack && !shootsAtView) {
        timeAttackCnt = std::numeric_limits<float>::max();
        return;
    }
    // The clock stands still while an attack plays.
    if (!doneAttack) return;
    timeAttackCnt += Step();
    if (timeAttackCnt < attackRate) return;
    Attack();
    timeAttackCnt = 0.0f;
}

void Enemy::Attack() {
    Character* aim = targetAttack ? targetAttack.get() : targetInView.get();
    if (aim) {
        float x = transform().position().x;
        float aimX = aim->transform().position().x;
        if ((x < aimX && !facingRight) || (x > aimX && facingRight)) Flip();
    }
    if (characterState == CharacterState::OnJumping) {
        prevCharState_ = CharacterState::OnJumping;
        bool highKick = engine::Random::Range(0, kAi.airAttackOutOf) < kAi.highKickChances;
        characterState = highKick ? CharacterState::HighAttack : CharacterState::AirAttack;
        return;
    }
    characterState = CharacterState::Attack;
}

void Enemy::SteerAirAttack() {
    if (IsOnGround()) {
        // The idle clock starts part-way, so the rest after an air kick is short or none.
        characterState = CharacterState::Idle;
        idleTimeCnt = engine::Random::Range(kAi.idleMin, kAi.idleMax);
        return;
    }
    SteerAirKick();
}

// ---------------------------------------------------------------------------------------------
// Standing, walking, jumping

void Enemy::Idle() {
    jumpCnt = 0;
    totalAttackOnAir = 0;
    idleTimeCnt += Step();
    if (idleTimeCnt < idleTimeMax) return;
    idleTimeCnt = 0.0f;
    // With someone in reach the fighter stays put and fights.
    if (targetAttack) return;
    characterState = CharacterState::Move;
    moveTimeMax = engine::Random::Range(kAi.moveMin, kAi.moveMax);
    startMove = true;
}

void Enemy::Move() {
    moveTimeCnt += Step();
    findItemCnt += Step();
    ScanAhead();
    if (hasWallAtFace) {
        TurnBack();
    } else if (hasJumpFallBeforeFace) {
        // The end of a shelf: drop off it half the time, jump across it the other half.
        if (CoinFlip()) {
            NormalMove();
        } else {
            Jump(true, false);
        }
    } else if (hasJumpAtFace) {
        Jump(true, true);
    } else if (hasObtaclesAtFace) {
        // A step up: walk into it half the time, else jump, once or twice.
        if (CoinFlip()) {
            NormalMove();
        } else {
            Jump(true, !CoinFlip());
        }
    } else if (moveTimeCnt >= moveTimeMax) {
        moveTimeCnt = 0.0f;
        if (CoinFlip()) {
            moveTimeMax = engine::Random::Range(kAi.moveMin, kAi.moveMax);
        } else {
            idleTimeMax = engine::Random::Range(kAi.idleMin, kAi.idleMax);
            characterState = CharacterState::Idle;
        }
    } else {
        NormalMove();
    }
    hasObtaclesAtFace = false;
    hasJumpAtFace = false;
    hasJumpFallBeforeFace = false;
    hasWallAtFace = false;
}

void Enemy::ScanAhead() {
    if (!obtacleBeforeCheckTf) return;
    auto shapes = engine::Physics2D::OverlapCircleAll(obtacleBeforeCheckTf->transform().position(),
                                                      kAi.scanRadius);
    for (engine::Collider* shape : shapes) {
        const engine::GameObject& go = shape->gameObject();
        if (go.CompareTag("Ground")) hasObtaclesAtFace = true;
        if (go.CompareTag("Jump")) hasJumpAtFace = true;
        if (go.CompareTag("JumpFall")) hasJumpFallBeforeFace = true;
        if (go.CompareTag("Wall") || go.CompareTag("Back")) hasWallAtFace = true;
    }
}

void Enemy::NormalMove() {
    float height = transform().position().y;
    if (itemTaget && !MatchHasEnded()) {
        // A pickup overhead is jumped for only at the start of every stretch of seeking.
        bool above = itemTaget->transform().position().y - height > kAi.jumpUpTo;
        if (above && findItemCnt < kAi.itemJumpWindow) {
            JumpFromTheGround();
            return;
        }
        WalkOn();
        if (findItemCnt >= kAi.itemSeekPeriod) findItemCnt = 0.0f;
        return;
    }
    if (targetInView) {
        bool above = targetInView->transform().position().y - height > kAi.jumpUpTo;
        if (above && targetInView->IsOnGround()) {
            JumpFromTheGround();
        } else {
            WalkOn();
        }
        return;
    }
    if (startMove) {
        // A fresh move sets off either way.
        float speed = CoinFlip() ? -speedMove : speedMove;
        targetVel_ = {speed, VerticalVelocity()};
        startMove = false;
        return;
    }
    WalkOn();
}

void Enemy::WalkOn() {
    targetVel_ = {facingRight ? speedMove : -speedMove, VerticalVelocity()};
}

void Enemy::TurnBack() {
    // The base physics step flips the fighter to the way it now goes.
    targetVel_ = {facingRight ? -speedMove : speedMove, VerticalVelocity()};
}

void Enemy::JumpFromTheGround() {
    if (IsOnGround() && doneAttack) Jump(true, true);
}

void Enemy::Jump(bool hasMoveX, bool _hasDoubleJump) {
    if (!doneAttack) return;
    moveInJump = hasMoveX;
    hasDoubleJump = _hasDoubleJump;
    StartJump(CharacterState::StartJump);
}

void Enemy::OnJumping() {
    bool onGround = IsOnGround();
    if (!GiveJumpImpulse()) {
        if (hasDoubleJump && VerticalVelocity() < kAi.secondJumpBelow && jumpCnt <= 1 &&
            doneAttack) {
            // The second jump winds up again in the air; its impulse follows the wind-up.
            StartJump(CharacterState::StartJump);
            hasDoubleJump = false;
            moveInJump = true;
        } else if (onGround) {
            characterState = CharacterState::Idle;
            idleTimeMax = engine::Random::Range(kAi.landedIdleMin, kAi.landedIdleMax);
        }
    }
    if (onGround || !moveInJump) return;
    // Forward through the air, but not into a wall.
    float speed = WallBefore() ? 0.0f : speedMoveInAir;
    targetVel_.x = facingRight ? speed : -speed;
    if (targetVel_.y == 0.0f) targetVel_.y = VerticalVelocity();
}

}  // namespace velkarn
