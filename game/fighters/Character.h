#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Template.h"
#include "engine/physics/LayerMask.h"
#include "game/fighters/AnimationNames.h"
#include "game/foundation/Enums.h"

namespace engine {
class Rigidbody2D;
class Collider;
class Slider;
class RichText;
class UiImage;
class ParticleSystem;
class TrackEntry;
struct AnimationEvent;
}  // namespace engine

namespace velkarn {

class Item;

// The fighter model shared by the player and the AI: dressing for a match, the state machine,
// the jump protocol, ground detection, the animation-driven attacks, damage and death.
// The controller (Player or Enemy) drives it through the controller seam below; the base
// applies the wished velocity on the physics step and runs the animation chains on the frame
// tick.
class Character : public engine::Component {
public:
    using TrackEntryPtr = std::shared_ptr<engine::TrackEntry>;

    // Tuning values (template data).
    float speedMove = 10.0f;
    float walkMove = 5.0f;
    float jumpForce = 20.0f;
    float jumpForce2 = 10.0f;
    float speedMoveInAir = 5.0f;
    std::int32_t hp = 10;
    float attackRange = 3.0f;
    float attackSwordRange = 3.5f;

    // Scene references (template data).
    engine::Ref<engine::SkeletonAnimation> anim;
    engine::Ref<engine::SkeletonAnimation> hatAnim;
    engine::Ref<engine::GameObject> childs;
    engine::Ref<engine::GameObject> hpCanvas;
    engine::Ref<engine::Slider> hpSlider;
    engine::Ref<engine::RichText> text;
    engine::Ref<engine::UiImage> flagImg;
    engine::LayerMask characterLm;
    engine::LayerMask groundLm;
    engine::Ref<engine::GameObject> hitPointTf;
    engine::Ref<engine::GameObject> attackPointSwordTf;
    engine::Ref<engine::GameObject> beforePointTf;
    engine::Ref<engine::GameObject> attackRangeRoot;
    engine::Ref<engine::Collider> bodyCollider;
    engine::TemplatePtr bulletPf;

    // Public run-time state.
    CharacterState characterState = CharacterState::Idle;
    std::int32_t jumpCnt = 0;
    bool doneAttack = true;
    bool hitOnAirDone = true;
    float idleTimeMax = 0.0f;
    std::string skinName;
    std::string skinColor;
    std::string playerName;
    ItemType hasItemType = ItemType::None;
    bool fakeItem = false;
    bool dieByDieLayer = false;
    bool facingRight = false;

    engine::Rigidbody2D* rb2D() const { return rb2D_; }
    EntityType entityType() const { return entityType_; }

    bool IsLive() const { return characterState != CharacterState::Die; }
    bool InStun() const {
        return characterState == CharacterState::Attacked || characterState == CharacterState::Fall;
    }
    bool CanAction() const;
    bool IsOnGround(bool log = false) const;
    void Flip();
    void ShowHp();
    void ShowHpSlider();
    void ShowHat();

    // Overridable operations, in slot order.
    void OnCreate() override;
    virtual void InitInfo(const std::string& _skinName, const std::string& _charName, bool first);
    virtual void OnGetHitAnimCompleteHandle(engine::TrackEntry& entry);
    virtual void OnAnimAttackCompleteHandle(engine::TrackEntry& entry);
    virtual void OnAnimAirAttackCompleteHandle(engine::TrackEntry& entry);
    virtual void OnAnimPowerAttackCompleteHandle(engine::TrackEntry& entry);
    virtual void OnAnimHighKickCompleteHandle(engine::TrackEntry& entry);
    void OnFrame() override;
    void OnPhysicsStep() override;
    virtual void Die(bool attackerFaceRight, bool collideDieLayer);
    virtual void MakeDamage();
    virtual void Attack();

    void OnJumpAnimCompleteHandle(engine::TrackEntry& entry);
    void OnAnimFallCompleteHandle(engine::TrackEntry& entry);
    void OnAnimEventHandle(engine::TrackEntry& entry, const engine::AnimationEvent& e);

    // Takes a weapon from a pickup, replacing (not dropping) the one held; item id 2 marks an
    // advert weapon. The pickup's own collection is the pickup's business.
    void TakeWeapon(ItemType weapon, std::int32_t itemId);
    void AttackedByLight(bool attackerFaceRight, std::int32_t attackTh);
    void AddHp(bool attackerFaceRight, std::int32_t moreHp, bool collideDieLayer);

    // A shape that kills the fighter whose body or feet touch it.
    static bool IsKillZone(const engine::GameObject& shape);
    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactStay(const engine::Contact& contact) override;
    // Touching a pickup.
    void OnTriggerBegin(const engine::Contact& contact) override;

    // The controller seam: the player's buttons, the AI and the FighterLab's script drive a
    // fighter through these. A press the fighter cannot act on is dropped.
    //
    // A jump press waits for the next physics step, where `Steer` starts it if it may.
    void PressJump();
    // The attack button going down starts an attack; held on the ground it charges the power
    // attack, and a held gun keeps firing.
    void PressAttack();
    void ReleaseAttack();
    // The velocity the body gets on the next physics step.
    void SetTargetVel(engine::Vec2 velocity) { targetVel_ = velocity; }
    // The controller's side of the jump protocol: the next jump's impulse is pending.
    void StartJump(CharacterState jumpState);
    // The steering of a fighter driven by a horizontal wish (-1 left to 1 right) and the
    // buttons: turns the state into the wished velocity, moves the state on where standing,
    // running, landing or a waiting jump press decide it, and gives pending impulses and
    // knock-backs. Run once per physics step, before the base physics step. The wish is
    // cleared during the power attack.
    void Steer(float& axisX);

    std::int32_t currentHp() const { return currentHp_; }
    const engine::Vec2& targetVel() const { return targetVel_; }
    CharacterState prevCharState() const { return prevCharState_; }
    std::int32_t attackedTh() const { return attackedTh_; }
    const engine::Vec2& velByAttacked() const { return velByAttacked_; }
    std::int32_t lightAttackCnt() const { return lightAttackCnt_; }
    std::int32_t power2Cnt() const { return power2Cnt_; }
    engine::TrackEntry* track0() const { return track0_.get(); }
    AnimationNames Names() const { return AnimationNames(hasItemType, itemId_); }
    std::int32_t itemId() const { return itemId_; }

protected:
    void SetEntityType(EntityType type) { entityType_ = type; }
    // The frame tick and the physics step work only while the match is on and we are alive.
    bool CanStep() const;
    // The base frame tick (effects clean-up, attack bookkeeping, power charge, ProcessAnim).
    void BaseFrame();
    // The base physics step (velocity applied, facing updated).
    void BasePhysicsStep();
    void ProcessAnim();

    // Plays on track 0 and remembers the entry; handlers subscribe to the new entry only.
    enum Handler : unsigned {
        kNoHandler = 0,
        kJump = 1 << 0,
        kFall = 1 << 1,
        kGetHit = 1 << 2,
        kAttack = 1 << 3,
        kAirAttack = 1 << 4,
        kPower = 1 << 5,
        kHighKick = 1 << 6,
        kEvent = 1 << 7,
    };
    void Play(const std::string& name, bool loop, unsigned handlers);
    void PlayOnce(const std::string& name, unsigned handlers = kNoHandler) {
        Play(name, false, handlers);
    }
    void Loop(const std::string& name, unsigned handlers = kNoHandler) {
        Play(name, true, handlers);
    }
    bool IsPlaying(const std::string& name) const;
    bool TrackNameContains(std::string_view part) const;
    // Steering rows shared by every controller.
    // A pending knock-back is the body's velocity for exactly one physics step.
    bool TakeKnockBack();
    // A light attack started in the air after a jump hangs there, for the first two of them.
    bool HangsInTheAir() const;
    // The jump impulse, once, on the first step it is due; answers whether it was given.
    bool GiveJumpImpulse();
    // The high kick hangs through its wind-up, then jumps; landing ends it.
    void SteerHighKick(bool onGround);
    // While "air_kick_2" plays in the air: a forward dive, or standing still with a gun.
    void SteerAirKick();
    // A ground or wall shape just in front of the fighter.
    bool WallBefore() const;
    void Land();

    void HitEffect(const std::string& bone);
    void HitEffectAt(engine::Vec2 position);
    float VerticalVelocity() const;

    bool isPressedJump = false;
    CharacterState prevCharState_ = CharacterState::None;
    std::int32_t lightAttackCnt_ = 0;
    engine::DateTime lastLightAttackDateTime = engine::DateTime::MinValue();
    engine::Vec2 targetVel_{};
    engine::Vec2 velByAttacked_{};
    bool startJump2 = false;
    float curJumpForce = 0.0f;
    std::int32_t totalAttackOnAir = 0;
    std::int32_t currentHp_ = 0;
    TrackEntryPtr track0_;
    float powerTimeCnt = 0.0f;
    bool attackBtnUp = false;
    bool attackBtnDown = false;
    std::int32_t attackedTh_ = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::int32_t power2Cnt_ = 0;
    std::int32_t shootGunCnt = 0;
    float runSoundTimeCnt = 0.0f;
    engine::DateTime lastDamageOverTime = engine::DateTime::MinValue();
    std::int32_t itemId_ = 0;

private:
    void SteerAirKickOnGround();
    void Shoot();
    void FireBullet();
    void MeleeStrike();
    void AttackBookkeeping();
    void ComboStep();
    void AirKick();
    void PowerAttackStep();
    void HighKick();
    // The air and high kick strike: every other fighter in a radius-1 circle round the hit point.
    void CircleStrike(const std::string& followUp);
    void DamageZoneTick();
    // The pickups (CharacterPickups.cpp).
    void TakePickup(Item& item);
    void OfferAdvertWeapon(Item& item);
    void TakeWeaponFrom(Item& item);
    void Collect(Item& item);
    bool CanBeStaggered() const;
    void Stagger(std::int32_t strength);
    std::vector<Character*> FightersIn(const std::vector<engine::Collider*>& shapes) const;
    engine::Vec2 PointOf(const engine::Ref<engine::GameObject>& node) const;

    std::optional<float> HatTipAngle() const;

    engine::Rigidbody2D* rb2D_ = nullptr;
    EntityType entityType_ = EntityType::None;
    float hatRestAngle_ = 0.0f;  // the hat tip's angle in the standing pose
};

}  // namespace velkarn
