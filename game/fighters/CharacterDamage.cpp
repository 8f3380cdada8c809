#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/fighters/Bullet.h"
#include "game/fighters/Character.h"
#include "game/fighters/FighterTuning.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/ObjectPool.h"
#include "game/match/GameManager.h"

namespace velkarn {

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
    if (hasItemType == ItemType::Gun) {
        Shoot();
    } else {
        MeleeStrike();
    }
}

void Character::Shoot() {
    // Ten shots use up an ordinary gun; the shot that empties it still fires.
    ++shootGunCnt;
    if (shootGunCnt > kAttacks.gunShots && itemId_ <= 1 && !fakeItem) {
        hasItemType = ItemType::None;
        shootGunCnt = 0;
        if (entityType_ == EntityType::Player) {
            EventDispatcherExtension::PostEvent(this, EventID::RemoveGun);
        }
    }
    // Names are built with the weapon now held, so the emptying shot sounds the combo.
    AnimationNames held = Names();
    bool firstShot = IsPlaying(held.attack(1)) || IsPlaying(held.airKick(1));
    AudioManager::PlayInGame(firstShot ? AudioType::GunNormal : AudioType::GunCombo);
    FireBullet();
    lastLightAttackDateTime = engine::Clock::Now();
}

void Character::FireBullet() {
    if (!anim || !ObjectPool::Instance) return;
    std::optional<engine::Vec2> tip = anim->BoneWorldPosition("gun_tip5");
    if (!tip) return;
    engine::GameObject* go = ObjectPool::Instance->GetObject(bulletPf, *tip);
    auto* bullet = go ? go->GetComponent<Bullet>() : nullptr;
    if (!bullet) return;
    engine::Vec2 target{tip->x + (facingRight ? kAttacks.bulletAim : -kAttacks.bulletAim), tip->y};
    bullet->Setup(target, gameObject().GetInstanceID(),
                  itemId_ > 1 ? kAttacks.advertBulletDamage : kAttacks.bulletDamage);
}

void Character::MeleeStrike() {
    AnimationNames n = Names();
    bool powerRelease = IsPlaying(n.power(4)) || IsPlaying(n.power(5));
    if (powerRelease) {
        AudioManager::PlayInGame(hasItemType == ItemType::Sword ? AudioType::Ultimate_2
                                                                : AudioType::Ultimate_1);
    }
    // The hit box: round the fighter for the fists' air kick, the sword's reach outside the
    // charge, the fist's reach otherwise.
    bool airPunch =
        hasItemType == ItemType::Punch && (IsPlaying(n.airKick(2)) || IsPlaying(n.airKick(3)));
    engine::Vec2 center;
    float width;
    if (airPunch) {
        center = transform().position();
        width = kStrike.airPunchWidth;
    } else if (hasItemType == ItemType::Sword && characterState != CharacterState::PowerAttack) {
        center = PointOf(attackPointSwordTf);
        width = attackSwordRange;
    } else {
        center = PointOf(hitPointTf);
        width = attackRange;
    }
    auto shapes = engine::Physics2D::OverlapBoxAll(center, {width, kStrike.hitBoxHeight}, 0.0f,
                                                   characterLm, kStrike.maxShapes);
    // One hit strikes one fighter at most; a miss breaks the combo.
    auto fighters = FightersIn(shapes);
    if (fighters.empty()) {
        lastLightAttackDateTime = engine::Clock::Now().AddDays(-1);
        return;
    }
    Character& victim = *fighters.front();
    if (powerRelease) {
        victim.AttackedByLight(facingRight, 0);
        victim.AddHp(facingRight, kStrike.powerRelease, false);
        HitEffect("gun_tip2");
    } else {
        // The fists knock down on their second step; every other step staggers by its number.
        std::int32_t strength = airPunch ? 0 : lightAttackCnt_;
        if (hasItemType == ItemType::Punch && lightAttackCnt_ == 2) strength = 0;
        victim.AttackedByLight(facingRight, strength);
        std::int32_t change = hasItemType == ItemType::Punch ? kStrike.fistsHit : kStrike.lightHit;
        bool weapon = hasItemType == ItemType::Sword || hasItemType == ItemType::Gun ||
                      hasItemType == ItemType::Punch;
        if (weapon && itemId_ > 1) {
            change = static_cast<std::int32_t>(std::floor(change * kStrike.advertWeaponFactor));
        }
        victim.AddHp(facingRight, change, false);
        // The finishing steps hurt more, except with the fists, which hit hard throughout.
        switch (lightAttackCnt_) {
            case 1:
                HitEffect("gun_tip2");
                break;
            case 2:
                HitEffect("gun_tip3");
                break;
            case 0:
            case 3:
                victim.AddHp(facingRight,
                             hasItemType == ItemType::Punch ? 0 : kStrike.finisherExtra, false);
                HitEffect("gun_tip4");
                break;
            default:
                break;
        }
    }
    lastLightAttackDateTime = engine::Clock::Now();
}

void Character::TakeWeapon(ItemType weapon, std::int32_t itemId) {
    bool gun = weapon == ItemType::Gun;
    AudioManager::PlayInGame(gun ? AudioType::PickGun : AudioType::PickSword);
    hasItemType = weapon;
    if (entityType_ == EntityType::Player) {
        EventDispatcherExtension::PostEvent(this, gun ? EventID::GetGun : EventID::RemoveGun);
    }
    itemId_ = itemId;
}

bool Character::CanBeStaggered() const {
    // Not when already hurt or down, nor during a power release, which cannot be interrupted.
    if (InStun() || !IsLive() || TrackNameContains("get_hit")) return false;
    AnimationNames n = Names();
    return !IsPlaying(n.power(4)) && !IsPlaying(n.power(5));
}

void Character::Stagger(std::int32_t strength) {
    attackedTh_ = strength;
    if (characterState == CharacterState::OnJumping) prevCharState_ = CharacterState::OnJumping;
    characterState = CharacterState::Attacked;
}

void Character::AttackedByLight(bool attackerFaceRight, std::int32_t attackTh) {
    if (!CanBeStaggered()) return;
    Stagger(attackTh);
    // A knock-down throws the fighter the way the attacker faces.
    if (attackTh == 0) {
        float r = engine::Random::Range(kStrike.knockBackMin, kStrike.knockBackMax);
        velByAttacked_ = {attackerFaceRight ? r : -r, VerticalVelocity()};
    }
}

void Character::AddHp(bool attackerFaceRight, std::int32_t moreHp, bool collideDieLayer) {
    // Only zones hurt after the match has ended, or a player who is not to be hurt.
    if (!IsLive()) return;
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->fakeDamage && !collideDieLayer) return;
    if (gm && gm->playerNoDamage && entityType_ == EntityType::Player && !collideDieLayer) return;
    currentHp_ = std::min(hp, currentHp_ + moreHp);
    ShowHp();
    if (currentHp_ <= 0) Die(attackerFaceRight, collideDieLayer);
}

void Character::Die(bool attackerFaceRight, bool collideDieLayer) {
    // Listeners act before we go on: the match may end right here.
    dieByDieLayer = collideDieLayer;
    EventDispatcherExtension::PostEvent(this, EventID::CharacterDied, this);
    AudioManager::PlayInGame(AudioType::Die);
    // The corpse stays put (no longer pushed by physics) unless the fly-off moves it.
    engine::Vec2 at = transform().position();
    if (rb2D_) {
        rb2D_->SetVelocity({});
        rb2D_->SetBodyType(engine::BodyType::Kinematic);
    }
    characterState = CharacterState::Die;
    Loop(Names().die());
    // The corpse is drawn over the arena.
    if (anim) {
        anim->sortingLayer = "UI";
        anim->orderInLayer = 0;
    }
    // Its health bar and flag go; the name stays with the body as it flies off.
    if (hpSlider) hpSlider->gameObject().SetActive(false);
    if (flagImg) flagImg->gameObject().SetActive(false);
    if (bodyCollider) bodyCollider->SetEnabled(false);
    // Fly off the screen, except a player who died in a zone, who stays where it fell.
    if (entityType_ == EntityType::Player && collideDieLayer) return;
    engine::Vec2 target = collideDieLayer ? engine::Vec2{at.x, 25.0f}
                                          : engine::Vec2{attackerFaceRight ? 35.0f : -35.0f, at.y};
    engine::Ref<Character> self = this;
    engine::Tween::Move(gameObject(), target, 3.0f).OnComplete([self] {
        if (self)
            EventDispatcherExtension::PostEvent(self.get(), EventID::CharacterOutScreen,
                                                self.get());
    });
}

bool Character::IsKillZone(const engine::GameObject& shape) {
    // The arena's own outline collider shares the tag but not the purpose.
    return shape.CompareTag("Die") && shape.name != "Collider";
}

void Character::OnContactBegin(const engine::Contact& contact) {
    if (contact.other && IsKillZone(*contact.other)) AddHp(true, kZone.killZone, true);
}

void Character::OnContactStay(const engine::Contact& contact) {
    if (contact.other && contact.other->CompareTag("DamageOverTime")) DamageZoneTick();
}

void Character::DamageZoneTick() {
    if (!GameManager::instance || GameManager::instance->gameState != GameState::Playing) return;
    // Once per second of wall-clock time.
    engine::DateTime now = engine::Clock::Now();
    if (now.SecondsSince(lastDamageOverTime) < kZone.damageZoneInterval) return;
    lastDamageOverTime = now;
    AddHp(facingRight, kZone.damageZone, true);
    HitEffectAt(transform().position());
    // A stagger without knock-back, under the same refusals as a strike.
    if (CanBeStaggered()) Stagger(1);
}

}  // namespace velkarn
