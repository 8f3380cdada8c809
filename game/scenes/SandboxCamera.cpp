#include "game/scenes/SandboxCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/fighters/Player.h"
#include "game/match/Map.h"

namespace velkarn {

namespace {

// The view is centred this far above the fighter, so it sees more of what is above it.
constexpr float kLookAbove = 1.0f;
// Share of the way to the wished place covered per second of game time.
constexpr float kGlidePerSecond = 10.0f;

float ClampOrCentre(float value, float low, float high) {
    return low <= high ? std::clamp(value, low, high) : (low + high) / 2.0f;
}

}  // namespace

void SandboxCamera::Follow(engine::GameObject& fighter) {
    target_ = &fighter;
    transform().SetPosition(Wanted(fighter.transform().position()));
}

void SandboxCamera::OnLateFrame() {
    if (!target_ && followPlayer && Player::instance) Follow(Player::instance->gameObject());
    if (!target_) return;
    engine::Vec2 from = transform().position();
    engine::Vec2 to = Wanted(target_->transform().position());
    float share = std::clamp(engine::Time::deltaTime() * kGlidePerSecond, 0.0f, 1.0f);
    transform().SetPosition(from + (to - from) * share);
}

engine::Vec2 SandboxCamera::Wanted(engine::Vec2 focus) const {
    engine::Vec2 wanted{focus.x, focus.y + kLookAbove};
    auto* camera = GetComponent<engine::Camera>();
    Map* arena = Map::instance.get();
    if (!camera || !arena || !arena->minTf || !arena->maxTf) return wanted;
    engine::Vec2 low = arena->minTf->transform().position();
    engine::Vec2 high = arena->maxTf->transform().position();
    float halfWidth = camera->ViewWidth() / 2.0f;
    float halfHeight = camera->ViewHeight() / 2.0f;
    return {ClampOrCentre(wanted.x, low.x + halfWidth, high.x - halfWidth),
            ClampOrCentre(wanted.y, low.y + halfHeight, high.y - halfHeight)};
}

}  // namespace velkarn
