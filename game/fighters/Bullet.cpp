#include "game/fighters/Bullet.h"

#include <cmath>

#include "engine/anim/TrackEntry.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/fighters/Character.h"
#include "game/foundation/ObjectPool.h"

namespace velkarn {

namespace {

constexpr const char* kFlight = "gun_shoot_2";
constexpr const char* kExplosion = "gun_shoot_3";
// The arena lies well inside this square; a bullet beyond it has missed everything.
constexpr float kArenaBound = 50.0f;

}  // namespace

void Bullet::OnCreate() {
    mRb2D = GetComponent<engine::Rigidbody2D>();
    if (anim) anim->Initialize();
}

void Bullet::Setup(engine::Vec2 target, std::int32_t _instanceId, std::int32_t _damage) {
    instanceId = _instanceId;
    damage = _damage;
    isLive = true;
    inPool_ = false;
    explosion_.reset();
    if (anim) anim->SetAnimation(0, kFlight, true);

    engine::Vec2 at = transform().position();
    engine::Vec2 toTarget = target - at;
    isFaceRight = target.x > at.x;
    // Pointing the art (which faces -x) along the flight, whichever way it goes.
    transform().SetRotation(engine::kRadToDeg * std::atan2(-toTarget.y, -toTarget.x));

    if (mRb2D) mRb2D->SetVelocity(toTarget.Normalized() * speed);
}

bool Bullet::OutOfTheArena() const {
    engine::Vec2 at = transform().position();
    // A bullet that already hit someone and drifts out to the left is left to its explosion.
    return (isLive && at.x < -kArenaBound) || at.x > kArenaBound || at.y > kArenaBound ||
           at.y < -kArenaBound;
}

void Bullet::OnFrame() {
    if (!OutOfTheArena()) return;
    isLive = false;
    ReturnToPool();
}

void Bullet::OnTriggerBegin(const engine::Contact& contact) {
    const engine::GameObject& other = *contact.other;
    if (other.CompareTag("Player")) {
        if (!isLive) return;
        auto* fighter = other.GetComponentInParent<Character>();
        if (!fighter || fighter->gameObject().GetInstanceID() == instanceId) return;
        isLive = false;
        fighter->AddHp(isFaceRight, -damage, false);
        Exploside();
    } else if (other.CompareTag("Ground") || other.CompareTag("Die") || other.CompareTag("Wall")) {
        Exploside();
    }
}

void Bullet::Exploside() {
    if (mRb2D) mRb2D->SetVelocity({});
    if (!anim) return;
    explosion_ = anim->SetAnimation(0, kExplosion, false);
    if (!explosion_) return;
    engine::Ref<Bullet> self = this;
    explosion_->OnComplete([self](engine::TrackEntry& entry) {
        // Only the latest blast ends the bullet: a second one restarts the explosion.
        if (self && &entry == self->explosion_.get()) self->ReturnToPool();
    });
}

void Bullet::ReturnToPool() {
    if (inPool_) return;
    inPool_ = true;
    ObjectPool::Release(gameObject());
}

}  // namespace velkarn
