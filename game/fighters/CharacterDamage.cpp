#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "game/fighters/Character.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/EventDispatcher.h"
#include "game/match/GameManager.h"

namespace velkarn {

namespace {
constexpr float kHitBoxHeight = 2.0f;
constexpr int kMaxHitShapes = 5;
}  // namespace

engine::Vec2 Character::PointOf(const engine::Ref<engine::GameObject>& node) const {
    return node ? node->transform().position() : transform().position();
}

std::vector<Character*> Character::FightersIn(const std::vector<engine::Collider*>& shapes) const {
    std::vector<Character*> fighters;
    for (engine::Collider* shape : shapes) {
        auto* fighter = shape->gameObject().GetComponentInParent<Character>();
        if (!fighter || fighter == this) continue;
        if (std::find(fighters.begin(), fighters.end(), fighter) == fighters.end()) {
            fighters.push_back(fighter);
        }
    }
    return fighters;
}

void Character::MakeDamage() {
    AnimationNames n = Names();
    if (hasItemType == ItemType::Gun) {
        // 1. Ten shots use up an ordinary gun; the shot that empties it still fires.
        ++shootGunCnt;
        if (shootGunCnt > 9 && itemId_ <= 1 && !fakeItem) {
            hasItemType = ItemType::None;
            shootGunCnt = 0;
            if (entityType_ == EntityType::Player) {
                EventDispatcherExtension::PostEvent(this, EventID::RemoveGun);
            }
        }
        // 2. Names are built with the weapon now held, so the emptying shot sounds the combo.
        AnimationNames held = Names();
        bool firstShot = IsPlaying(held.attack(1)) || IsPlaying(held.airKick(1));
        AudioManager::PlayInGame(firstShot ? AudioType::GunNormal : AudioType::GunCombo);
        // 4.
        lastLightAttackDateTime = engine::Clock::Now();
        return;
    }

    // 1. The power release sounds its ultimate.
    bool powerRelease = IsPlaying(n.power(4)) || IsPlaying(n.power(5));
    if (powerRelease) {
        AudioManager::PlayInGame(hasItemType == ItemType::Sword ? AudioType::Ultimate_2
                                                                : AudioType::Ultimate_1);
    }
    // 2. The hit box.
    bool airPunch = hasItemType == ItemType::Punch && (IsPlaying(n.airKick(2)) || IsPlaying(n.airKick(3)));
    engine::Vec2 center;
    float width;
    if (airPunch) {
        center = transform().position();
        width = 4.0f;
    } else if (hasItemType == ItemType::Sword && characterState != CharacterState::PowerAttack) {
        center = PointOf(attackPointSwordTf);
        width = attackSwordRange;
    } else {
        center = PointOf(hitPointTf);
        width = attackRange;
    }
    auto shapes = engine::Physics2D::OverlapBoxAll(center, {width, kHitBoxHeight}, 0.0f,
                                                   characterLm, kMaxHitShapes);
    // 3. One hit strikes one fighter at most; a miss breaks the combo.
    auto fighters = FightersIn(shapes);
    if (fighters.empty()) {
        lastLightAttackDateTime = engine::Clock::Now().AddDays(-1);
        return;
    }
    Character& victim = *fighters.front();
    if (powerRelease) {
        // 4.
        victim.AttackedByLight(facingRight, 0);
        victim.AddHp(facingRight, -10, false);
        HitEffect("gun_tip2");
    } else {
        // 5.1 Stagger strength.
        std::int32_t strength = airPunch ? 0 : lightAttackCnt;
        if (hasItemType == ItemType::Punch && lightAttackCnt == 2) strength = 0;
        victim.AttackedByLight(facingRight, strength);
        // 5.2 Base change, raised by half for the advert weapons.
        std::int32_t change = hasItemType == ItemType::Punch ? -5 : -2;
        bool weapon = hasItemType == ItemType::Sword || hasItemType == ItemType::Gun ||
                      hasItemType == ItemType::Punch;
        if (weapon && itemId_ > 1) change = static_cast<std::int32_t>(std::floor(change * 1.5));
        victim.AddHp(facingRight, change, false);
        // 5.3 The finishing steps hurt more.
        switch (lightAttackCnt) {
            case 1: HitEffect("gun_tip2"); break;
            case 2: HitEffect("gun_tip3"); break;
            case 0:
            case 3:
                victim.AddHp(facingRight, hasItemType == ItemType::Punch ? 0 : -3, false);
                HitEffect("gun_tip4");
                break;
            default: break;
        }
    }
    // 6.
    lastLightAttackDateTime = engine::Clock::Now();
}

bool Character::CanBeStaggered() const {
    // Not when already hurt or down, nor during a power release, which cannot be interrupted.
    if (InStun() || !IsLive() || TrackNameContains("get_hit")) return false;
    AnimationNames n = Names();
    return !IsPlaying(n.power(4)) && !IsPlaying(n.power(5));
}

void Character::Stagger(std::int32_t strength) {
    attackedTh = strength;
    if (characterState == CharacterState::OnJumping) prevCharState = CharacterState::OnJumping;
    characterState = CharacterState::Attacked;
}

void Character::AttackedByLight(bool attackerFaceRight, std::int32_t attackTh) {
    // 1-2.
    if (!CanBeStaggered()) return;
    Stagger(attackTh);
    // 3. A knock-down throws the fighter the way the attacker faces.
    if (attackTh == 0) {
        float r = engine::Random::Range(180.0f, 220.0f);
        velByAttacked = {attackerFaceRight ? r : -r, VerticalVelocity()};
    }
}

void Character::AddHp(bool attackerFaceRight, std::int32_t moreHp, bool collideDieLayer) {
    // 1. Only zones hurt after the match has ended, or a player who is not to be hurt.
    if (!IsLive()) return;
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->fakeDamage && !collideDieLayer) return;
    if (gm && gm->playerNoDamage && entityType_ == EntityType::Player && !collideDieLayer) return;
    // 2-4.
    currentHp_ = std::min(hp, currentHp_ + moreHp);
    ShowHp();
    if (currentHp_ <= 0) Die(attackerFaceRight, collideDieLayer);
}

void Character::Die(bool attackerFaceRight, bool collideDieLayer) {
    // 1-2. Listeners act before we go on: the match may end right here.
    dieByDieLayer = collideDieLayer;
    EventDispatcherExtension::PostEvent(this, EventID::CharacterDied, this);
    // 3.
    AudioManager::PlayInGame(AudioType::Die);
    // 4. The corpse stays put (no longer pushed by physics) unless the fly-off moves it.
    engine::Vec2 at = transform().position();
    if (rb2D_) {
        rb2D_->SetVelocity({});
        rb2D_->SetBodyType(engine::BodyType::Kinematic);
    }
    characterState = CharacterState::Die;
    Loop(Names().die());
    // 5. The corpse is drawn over the arena.
    if (anim) {
        anim->sortingLayer = "UI";
        anim->orderInLayer = 0;
    }
    // 6.
    if (hpCanvas) hpCanvas->SetActive(false);
    if (flagImg) flagImg->gameObject().SetActive(false);
    if (bodyCollider) bodyCollider->SetEnabled(false);
    // 7. Fly off the screen, except a player who died in a zone, who stays where it fell.
    if (entityType_ == EntityType::Player && collideDieLayer) return;
    engine::Vec2 target = collideDieLayer ? engine::Vec2{at.x, 25.0f}
                                          : engine::Vec2{attackerFaceRight ? 35.0f : -35.0f, at.y};
    engine::Ref<Character> self = this;
    engine::Tween::Move(gameObject(), target, 3.0f).OnComplete([self] {
        if (self) EventDispatcherExtension::PostEvent(self.get(), EventID::CharacterOutScreen, self.get());
    });
}

void Character::OnContactBegin(const engine::Contact& contact) {
    // The kill zone; the arena's own outline collider shares the tag but not the purpose.
    if (contact.other && contact.other->CompareTag("Die") && contact.other->name != "Collider") {
        AddHp(true, -100000, true);
    }
}

void Character::OnContactStay(const engine::Contact& contact) {
    if (contact.other && contact.other->CompareTag("DamageOverTime")) DamageZoneTick();
}

void Character::DamageZoneTick() {
    if (!GameManager::instance || GameManager::instance->gameState != GameState::Playing) return;
    // 1-2. Once per second of wall-clock time.
    engine::DateTime now = engine::Clock::Now();
    if (now.SecondsSince(lastDamageOverTime) < 1.0) return;
    lastDamageOverTime = now;
    AddHp(facingRight, -1, true);
    // 3.
    HitEffectAt(transform().position());
    // 4. A stagger without knock-back, under the same refusals as a strike.
    if (CanBeStaggered()) Stagger(1);
}

}  // namespace velkarn
