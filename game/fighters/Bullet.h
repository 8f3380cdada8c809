#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
class TrackEntry;
}  // namespace engine

namespace velkarn {

// The gun's projectile, handed out by the object pool. It flies straight at the point it was
// aimed at, hurts the first fighter other than its shooter that it touches, explodes on the
// arena, and goes back to the pool when its explosion ends or it leaves the arena's square.
// The bolt art points to -x, like the fighters' art: a bullet flying left is not turned, one
// flying right is turned half round.
class Bullet : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> anim;
    float speed = 10.0f;
    bool isFaceRight = false;
    // Can still hurt a fighter: from Setup until it hits one. An explosion against the arena
    // keeps it live, so a fighter walking into the blast is hurt.
    bool isLive = false;
    std::int32_t instanceId = 0;  // the shooter's object, which the bullet never hurts
    std::int32_t damage = 0;

    void OnCreate() override;
    // Right after the pool has put the bullet at the gun's tip.
    void Setup(engine::Vec2 target, std::int32_t _instanceId, std::int32_t _damage);
    // Stops the bullet where it is and plays the explosion.
    void Exploside();

    void OnFrame() override;
    void OnTriggerBegin(const engine::Contact& contact) override;

private:
    bool OutOfTheArena() const;
    void ReturnToPool();

    engine::Rigidbody2D* mRb2D = nullptr;
    std::shared_ptr<engine::TrackEntry> explosion_;
    // Back in the pool since the last Setup: the explosion ending after the bullet left the
    // square must not hand it back a second time, to be given out to two shooters at once.
    bool inPool_ = true;
};

}  // namespace velkarn
