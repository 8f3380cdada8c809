#include "game/scenes/MatchAutopilot.h"

#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighters/Player.h"
#include "game/foundation/GameLayers.h"
#include "game/match/GameManager.h"
#include "game/match/Item.h"
#include "game/ui/GameUI.h"

namespace velkarn {

namespace {

// How the autopilot plays, in world units and game seconds.
struct PilotTuning {
    // An opponent this close across, and about level, is hit.
    float reach = 1.6f;
    float gunReach = 9.0f;
    float level = 1.2f;
    // An opponent this much higher is jumped up to.
    float above = 1.6f;
    // A pickup is worth the detour when it lies this close, nearer than the opponent.
    float pickupDetour = 7.0f;
    // A tap of the attack button: held this long, then again after the gap.
    float attackHold = 0.08f;
    float attackGap = 0.22f;
    // Presses of the jump button are this far apart at least.
    float jumpGap = 0.25f;
    // Held towards something without moving this long: jump.
    float stuckAfter = 0.35f;
    float stuckBelow = 0.02f;
    // The look for ground ahead: this far in front, down to this depth.
    float gapAhead = 1.1f;
    float gapDepth = 9.0f;
};
constexpr PilotTuning kPilot;

engine::Vec2 FeetOf(const Character& c) {
    return c.transform().position();
}

}  // namespace

void MatchAutopilot::OnFrame() {
    Player* me = Player::instance.get();
    GameManager* gm = GameManager::instance.get();
    // A person's hands rest while the player is gone or dead, or the match is not on.
    if (!GameUI::instance || !me || !me->IsLive() || !gm || !gm->IsPlaying()) return;
    float dt = engine::Time::deltaTime();
    attackTimer_ -= dt;
    jumpTimer_ -= dt;
    if (attackDown_ && attackTimer_ <= 0.0f) {
        GameUI::instance->LightAttackBtnUp();
        attackDown_ = false;
        attackTimer_ = kPilot.attackGap;
    }

    Goal goal;
    if (!FindGoal(*me, goal)) {
        Hold(0);
        return;
    }
    engine::Vec2 from = FeetOf(*me);
    float dx = goal.at.x - from.x;
    float dy = goal.at.y - from.y;
    int toward = dx < 0.0f ? -1 : 1;
    bool gun = me->hasItemType == ItemType::Gun;
    float reach = gun ? kPilot.gunReach : kPilot.reach;
    bool level = std::fabs(dy) < kPilot.level;
    bool facing = me->facingRight == (toward > 0);

    if (goal.opponent && level && std::fabs(dx) <= reach) {
        // In reach: turn to face it if need be, then hit.
        Hold(facing ? 0 : toward);
        if (facing) Attack();
        return;
    }
    Hold(toward);
    bool stuck = Stuck(*me);
    bool onGround = me->IsOnGround();
    if (onGround && (dy > kPilot.above || stuck || GapAhead(*me, toward))) Jump();
    // The second jump at the top of the first, when the goal is still above.
    if (!onGround && me->jumpCnt == 1 && me->rb2D() && me->rb2D()->velocity().y < 0.0f &&
        (dy > 0.0f || GapAhead(*me, toward))) {
        Jump();
    }
}

bool MatchAutopilot::FindGoal(const Player& me, Goal& goal) const {
    engine::Vec2 from = FeetOf(me);
    float best = std::numeric_limits<float>::infinity();
    for (const auto& fighter : GameManager::instance->characters()) {
        if (!fighter || fighter.get() == &me || !fighter->IsLive()) continue;
        engine::Vec2 at = FeetOf(*fighter);
        float d = (at - from).Length();
        if (d < best) {
            best = d;
            goal = {at, true};
        }
    }
    float detour = std::min(best, kPilot.pickupDetour);
    for (const auto& item : GameManager::instance->items()) {
        // The reward-point weapon asks for an advert: not for a player on autopilot.
        if (!item || !item->isLive || item->itemId != 1) continue;
        engine::Vec2 at = item->transform().position();
        float d = (at - from).Length();
        if (d < detour) {
            detour = d;
            goal = {at, false};
        }
    }
    return std::isfinite(best) || detour < kPilot.pickupDetour;
}

void MatchAutopilot::Hold(int direction) {
    if (direction == held_) return;
    GameUI& hud = *GameUI::instance;
    if (held_ < 0) hud.LeftBtnUp();
    if (held_ > 0) hud.RightBtnUp();
    if (direction < 0) hud.LeftBtnDown();
    if (direction > 0) hud.RightBtnDown();
    held_ = direction;
}

void MatchAutopilot::Jump() {
    if (jumpTimer_ > 0.0f) return;
    GameUI::instance->JumpBtnDown();
    GameUI::instance->JumpBtnUp();
    jumpTimer_ = kPilot.jumpGap;
}

void MatchAutopilot::Attack() {
    if (attackDown_ || attackTimer_ > 0.0f) return;
    GameUI::instance->LightAttackBtnDown();
    attackDown_ = true;
    attackTimer_ = kPilot.attackHold;
}

// No ground to land on ahead, down to a fall a person would take: only a pit, or its spikes.
bool MatchAutopilot::GapAhead(const Player& me, int direction) const {
    engine::Vec2 feet = FeetOf(me);
    engine::Vec2 centre{feet.x + direction * kPilot.gapAhead, feet.y - kPilot.gapDepth / 2.0f};
    auto below = engine::Physics2D::OverlapBoxAll(centre, {0.3f, kPilot.gapDepth}, 0.0f,
                                                  engine::LayerMask::Of(GameLayers::Ground));
    for (engine::Collider* shape : below) {
        if (!shape->gameObject().CompareTag("Die")) return false;
    }
    return true;
}

bool MatchAutopilot::Stuck(const Player& me) {
    float x = FeetOf(me).x;
    bool still = held_ != 0 && std::fabs(x - lastX_) < kPilot.stuckBelow;
    lastX_ = x;
    stuckFor_ = still ? stuckFor_ + engine::Time::deltaTime() : 0.0f;
    return stuckFor_ >= kPilot.stuckAfter;
}

}  // namespace velkarn
