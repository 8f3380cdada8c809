#include "game/scenes/FighterLabDirector.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/foundation/EventDispatcher.h"

namespace velkarn {

namespace {
// Conditions are made by functions, outside the co_await expressions (see WaitUntil).
// Over once the fighter can take orders again (standing, not hurt, not attacking) or is gone.
engine::WaitUntil Ready(engine::Ref<LabFighter> f) {
    return engine::WaitUntil{[f] {
        return !f || !f->IsLive() ||
               (f->CanAction() && f->characterState == CharacterState::Idle && f->IsOnGround());
    }};
}

bool Alive(const engine::Ref<LabFighter>& f) {
    return f && f->IsLive();
}

engine::WaitUntil CanAct(engine::Ref<LabFighter> f) {
    return engine::WaitUntil{[f] { return !Alive(f) || f->CanAction(); }};
}

// Up in the air on the way up: the jump's impulse has been given.
engine::WaitUntil Airborne(engine::Ref<LabFighter> f) {
    return engine::WaitUntil{[f] {
        return !Alive(f) || (f->characterState == CharacterState::OnJumping && !f->IsOnGround() &&
                             f->rb2D() && f->rb2D()->velocity().y > 0.0f);
    }};
}
}  // namespace

void FighterLabDirector::OnCreate() {
    EventDispatcherExtension::RegisterListener(
        this, EventID::CharacterOutScreen,
        EventCallback::Of(this, &FighterLabDirector::CharacterOutScreenEvent));
}

void FighterLabDirector::CharacterOutScreenEvent(engine::Component*, const std::any& param) {
    if (auto* gone = std::any_cast<Character*>(&param); gone && *gone) {
        engine().Destroy((*gone)->gameObject());
    }
}

void FighterLabDirector::OnStart() {
    StartRoutine(Script());
}

engine::Routine FighterLabDirector::Walk(Fighter f, float direction, float seconds) {
    if (!Alive(f)) co_return;
    f->axisX = direction;
    co_await engine::WaitSeconds{seconds};
    if (f) f->axisX = 0;
    co_await Ready(f);
}

engine::Routine FighterLabDirector::Approach(Fighter f, Fighter target, float distance) {
    co_await Ready(f);
    while (Alive(f) && Alive(target)) {
        float dx = target->transform().position().x - f->transform().position().x;
        if (std::fabs(dx) <= distance) break;
        f->axisX = dx > 0 ? 1.0f : -1.0f;
        co_await engine::NextFrame{};
    }
    if (!Alive(f)) co_return;
    f->axisX = 0;
    if (target) f->Face(target->transform().position().x > f->transform().position().x);
    co_await Ready(f);
}

engine::Routine FighterLabDirector::Combo(Fighter f, int hits) {
    for (int i = 0; i < hits && Alive(f); ++i) {
        co_await CanAct(f);
        if (!Alive(f)) co_return;
        f->PressAttack();
        f->ReleaseAttack();
        co_await engine::WaitSeconds{0.1f};
    }
    co_await Ready(f);
}

engine::Routine FighterLabDirector::DoubleJump(Fighter f) {
    if (!Alive(f)) co_return;
    f->PressJump();
    co_await engine::WaitSeconds{0.45f};
    if (Alive(f)) f->PressJump();  // the second jump is a high kick
    co_await Ready(f);
}

engine::Routine FighterLabDirector::PowerStrike(Fighter f) {
    if (!Alive(f)) co_return;
    f->PressAttack();  // held: the light attack turns into the charge after half a second
    co_await engine::WaitSeconds{2.2f};
    if (f) f->ReleaseAttack();
    co_await Ready(f);
}

engine::Routine FighterLabDirector::AirKick(Fighter f) {
    if (!Alive(f)) co_return;
    f->PressJump();
    co_await Airborne(f);
    if (!Alive(f)) co_return;
    f->PressAttack();
    f->ReleaseAttack();
    co_await Ready(f);
}

engine::Routine FighterLabDirector::Script() {
    if (fighters.size() < 4) co_return;
    Fighter blue = fighters[0], purple = fighters[1], red = fighters[2], yellow = fighters[3];
    co_await engine::WaitSeconds{1.0f};
    // Run out and back, then a jump and a double jump (the high kick).
    co_await Walk(blue, -1.0f, 0.5f);
    co_await Walk(blue, 1.0f, 0.5f);
    co_await DoubleJump(blue);
    // The four-step combo on the neighbour.
    co_await Approach(blue, purple, 1.6f);
    co_await Combo(blue, 4);
    // A power charge and release on the next one along.
    co_await Approach(red, yellow, 1.6f);
    co_await PowerStrike(red);
    // An air kick and a high kick.
    co_await Approach(yellow, red, 1.2f);
    co_await AirKick(yellow);
    co_await Approach(purple, blue, 1.2f);
    co_await DoubleJump(purple);
    // Blue keeps at Purple until it is knocked out and flies off.
    for (int round = 0; round < 8 && Alive(purple); ++round) {
        co_await Approach(blue, purple, 1.6f);
        co_await Combo(blue, 4);
    }
    // The others fight on, each going for its nearest rival, until one is left.
    for (int round = 0; round < 40; ++round) {
        Fighter attacker = fighters[static_cast<std::size_t>(round) % fighters.size()];
        Fighter target = NearestRival(attacker);
        if (!target) break;
        if (!Alive(attacker)) continue;
        co_await Approach(attacker, target, 1.6f);
        co_await Combo(attacker, 4);
    }
}

FighterLabDirector::Fighter FighterLabDirector::NearestRival(const Fighter& f) const {
    Fighter best;
    float bestDistance = 0.0f;
    for (const Fighter& other : fighters) {
        if (!Alive(other) || other == f) continue;
        float d =
            std::fabs(other->transform().position().x - (f ? f->transform().position().x : 0.0f));
        if (!best || d < bestDistance) {
            best = other;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace velkarn
