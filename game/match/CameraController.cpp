#include "game/match/CameraController.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "game/fighters/Character.h"
#include "game/fighters/Player.h"
#include "game/foundation/EventDispatcher.h"
#include "game/match/Map.h"

namespace velkarn {

namespace {

// How the camera frames and follows, in world units and seconds of game time.
struct CameraTuning {
    float lookAbove = 3.0f;       // the wished point sits this far above the fighter's feet...
    float lookDown = 2.0f;        // ...and is lowered by this much as it is clamped
    float glideRate = 10.0f;      // share of the way covered per second (at most all of it)
    float arrived = 0.0005f;      // nearer than this (under a tenth of a pixel) the glide is over
    float fallOutHold = 1.0f;     // a player dead in a death zone hangs where it died this long,
    float fallOutHeight = 25.0f;  // then rises to this height,
    float fallOutRise = 3.0f;     // taking this long, and is gone
};
constexpr CameraTuning kCamera{};

// Into [low, high]; a range turned over by an arena smaller than the view gives its middle, so
// such an arena sits centred rather than pinned to one edge.
float ClampOrMiddle(float value, float low, float high) {
    return low <= high ? std::clamp(value, low, high) : (low + high) / 2.0f;
}

}  // namespace

void CameraController::OnCreate() {
    instance = this;
    followPlayer = true;
    const engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera) camera = engine::Camera::main();
    if (camera) {
        height = camera->ViewHeight();
        width = camera->ViewWidth();
    }
    EventDispatcherExtension::RegisterListener(
        this, EventID::CharacterDied,
        EventCallback::Of(this, &CameraController::CharacterDiedEvent));
}

void CameraController::CharacterDiedEvent(engine::Component*, const std::any& param) {
    auto* const* payload = std::any_cast<Character*>(&param);
    if (!payload || !*payload) return;
    Character& dead = **payload;
    if (dead.entityType() == EntityType::Player) {
        if (dead.dieByDieLayer) {
            StartRoutine(FallOut(&dead));
            return;
        }
        followPlayer = false;
        PickFollower(&dead);
    } else if (dead.entityType() == EntityType::Enemy && !followPlayer) {
        PickFollower(&dead);
    }
}

void CameraController::PickFollower(const Character* dead) {
    std::vector<Character*> living;
    for (Character* fighter : engine().FindObjectsOfType<Character>()) {
        if (fighter != dead && fighter->entityType() == EntityType::Enemy && fighter->IsLive()) {
            living.push_back(fighter);
        }
    }
    // With nobody left the last follower stays, until its body goes.
    if (living.empty()) return;
    if (follower && std::ranges::find(living, follower.get()) != living.end()) return;
    follower =
        living[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(living.size())))];
}

engine::Routine CameraController::FallOut(engine::Ref<Character> dead) {
    // The body hangs where it died.
    if (engine::Rigidbody2D* body = dead->rb2D()) {
        body->SetGravityScale(0.0f);
        body->SetVelocity({});
    }
    co_await engine::WaitSeconds{kCamera.fallOutHold};
    if (!dead) co_return;

    // Then it rises off the top of the screen and is reported gone, while the view moves on to
    // an enemy.
    engine::Vec2 from = dead->transform().position();
    engine::Ref<CameraController> self = this;
    engine::Tween::Move(dead->gameObject(), {from.x, kCamera.fallOutHeight}, kCamera.fallOutRise)
        .OnComplete([self, dead] {
            if (self && dead) {
                EventDispatcherExtension::PostEvent(self.get(), EventID::CharacterOutScreen,
                                                    dead.get());
            }
        });
    followPlayer = false;
    PickFollower(dead.get());
}

void CameraController::OnLateFrame() {
    if (mPause) return;
    Character* focus = nullptr;
    if (Player::instance && followPlayer) {
        focus = Player::instance.get();
    } else if (follower) {
        focus = follower.get();
    }
    if (focus) {
        engine::Vec2 feet = focus->transform().position();
        target = {feet.x, feet.y + kCamera.lookAbove};
    }
    // Nothing has been looked at yet: the camera stays where the scene put it.
    if (target == kNoTarget) return;
    // With no focus the stored target keeps sinking, so the view slides down to the floor of
    // the arena; without an arena there is no floor, and a lost focus leaves the view be.
    auto limits = Limits();
    if (limits) {
        target = Clamped({target.x, target.y - kCamera.lookDown}, *limits);
    } else if (focus) {
        target.y -= kCamera.lookDown;
    }

    engine::Vec2 at = transform().position();
    float share = std::clamp(engine::Time::deltaTime() * kCamera.glideRate, 0.0f, 1.0f);
    engine::Vec2 next = at + (target - at) * share;
    // A glide only ever nears its target: the last invisible stretch is taken at once, so a
    // view that has arrived stands still and what is drawn behind the fighters is kept.
    if (engine::Vec2::Distance(next, target) < kCamera.arrived) next = target;
    transform().SetPosition(next);
}

std::optional<CameraController::Box> CameraController::Limits() const {
    Map* arena = Map::instance.get();
    if (!arena || !arena->minTf || !arena->maxTf) return std::nullopt;
    return Box{arena->minTf->transform().position(), arena->maxTf->transform().position()};
}

engine::Vec2 CameraController::Clamped(engine::Vec2 wanted, const Box& limits) const {
    return {ClampOrMiddle(wanted.x, limits.low.x + width / 2.0f, limits.high.x - width / 2.0f),
            ClampOrMiddle(wanted.y, limits.low.y + height / 2.0f, limits.high.y - height / 2.0f)};
}

}  // namespace velkarn
