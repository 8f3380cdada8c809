#pragma once

#include "game/fighters/Character.h"
#include "game/fighters/FaceObstacles.h"

namespace velkarn {

class Item;

// The AI's fixed numbers; the per-template ones (view, attack rate, off switch) are fields of
// `Enemy` below. Times are seconds of physics-step time, distances world units.
struct EnemyTuning {
    // How long an idle lasts, drawn afresh each time: after a move, and after landing.
    float idleMin = 0.5f;
    float idleMax = 1.0f;
    float landedIdleMin = 0.2f;
    float landedIdleMax = 0.5f;
    // How long a fighter walks one way before it may stop.
    float moveMin = 3.0f;
    float moveMax = 6.0f;
    // A close target stands less than this far above or below.
    float closeHeight = 1.1f;
    // Radius round the point ahead in which markers, steps and walls are seen.
    float scanRadius = 0.2f;
    // A pickup or a fighter in view this much higher is worth a jump.
    float jumpUpTo = 1.0f;
    // Jumps towards a pickup only in the first part of every stretch of moving.
    float itemJumpWindow = 0.2f;
    float itemSeekPeriod = 5.0f;
    // The second jump starts once the first has slowed to this upward speed.
    float secondJumpBelow = 6.0f;
    // An attack in the air is a high kick this many times out of `airAttackOutOf`.
    int highKickChances = 3;
    int airAttackOutOf = 4;
};
inline constexpr EnemyTuning kAi{};

// The AI fighter. It does not steer towards its targets: it wanders the way it faces, turns back
// at walls, jumps at marked spots and obstacles, pauses now and then, and attacks whoever comes
// within close range; a gun holder also shoots at whoever is in view. One AI fighter at a time is
// set on the player by the match manager (`followPlayer`). It decides on every physics step.
//
// What lies ahead comes from two sides: the move step's own scan round `obtacleBeforeCheckTf`,
// and the front probe, which raises the `FaceObstacles` flags between steps.
class Enemy : public Character, public FaceObstacles {
public:
    // Template data.
    engine::Ref<engine::GameObject> obtacleBeforeCheckTf;  // where the move step looks ahead
    float attackView = 5.0f;
    float attackRate = 0.2f;  // seconds between attacks
    bool offAI = false;

    // A "JumpFall" marker ahead; only the move step's scan sees those.
    bool hasJumpFallBeforeFace = false;

    // Run-time state.
    float idleTimeCnt = 0.0f;
    float moveTimeCnt = 0.0f;
    float moveTimeMax = 0.0f;
    engine::Ref<Character> targetAttack;  // within reach to strike
    engine::Ref<Character> targetInView;  // within `attackView`
    bool hasDoubleJump = false;
    bool moveInJump = false;
    bool startMove = false;
    float timeAttackCnt = 0.0f;
    bool followPlayer = false;
    engine::Ref<Item> itemTaget;
    float findItemCnt = 0.0f;

    void OnCreate() override;
    void OnPhysicsStep() override;
    // Turns to the target, then strikes: in the air a high kick or an air kick, else a light
    // attack. Never the power attack.
    void Attack() override;
    // Starts a jump, which always moves forward; `_hasDoubleJump` lets a second one follow.
    void Jump(bool hasMoveX, bool _hasDoubleJump);

private:
    void AI();
    void FindTarget();
    void FindCloseTarget();
    void FindViewTarget();
    void FindItemTarget();
    void CheckAttack();
    void Idle();
    void Move();
    void ScanAhead();
    void NormalMove();
    void OnJumping();
    void SteerAirAttack();

    bool InReach(const Character& other) const;
    bool InView(const Character& other) const;
    bool TakenByAnotherEnemy(const Character& candidate) const;
    // The player while it lives and this fighter is set on it.
    Character* ChasedPlayer() const;
    void WalkOn();
    void TurnBack();
    // The move step's jump: only from the ground, and not in the middle of an attack.
    void JumpFromTheGround();
};

}  // namespace velkarn
