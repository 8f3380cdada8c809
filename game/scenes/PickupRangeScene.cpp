#include "game/scenes/PickupRangeScene.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/foundation/GameLayers.h"
#include "game/match/GameManager.h"
#include "game/match/Item.h"
#include "game/scenes/FighterLabScene.h"
#include "game/scenes/FreePlayDrops.h"
#include "game/scenes/LabFighter.h"
#include "game/scenes/MatchServices.h"

namespace velkarn {

namespace {

// Where the two stand, and the rhythm of one round.
struct RangeTuning {
    float shooterX = 3.0f;
    float targetX = -3.0f;
    float gunOffset = -1.5f;  // the gun lands this far before the shooter
    float restY = 0.6f;       // just over the floor: it settles at once
    float firstBurst = 1.2f;  // shooting at the target, then it jumps clear
    float overhead = 1.6f;    // the shots fly on under it to the wall
    float betweenRounds = 1.0f;
};
constexpr RangeTuning kRange;

using Fighter = engine::Ref<LabFighter>;

bool Alive(const Fighter& f) {
    return f && f->IsLive();
}

engine::WaitUntil Ready(Fighter f) {
    return engine::WaitUntil{[f] {
        return !Alive(f) ||
               (f->CanAction() && f->characterState == CharacterState::Idle && f->IsOnGround());
    }};
}

engine::WaitUntil Armed(Fighter f) {
    return engine::WaitUntil{[f] { return !Alive(f) || f->hasItemType == ItemType::Gun; }};
}

engine::WaitUntil Near(Fighter f, float x) {
    return engine::WaitUntil{
        [f, x] { return !Alive(f) || std::fabs(f->transform().position().x - x) < 0.2f; }};
}

class RangeDirector : public engine::Component {
public:
    engine::TemplatePtr itemPf;
    Fighter shooter;
    Fighter target;

    void OnStart() override { StartRoutine(Rounds()); }

private:
    engine::Routine Rounds() {
        for (;;) {
            co_await Ready(shooter);
            if (!Alive(shooter)) co_return;
            // Back on its feet for every round: the bursts are short enough that it lasts one.
            if (Alive(target)) target->AddHp(false, target->hp, false);
            co_await TakeGun();
            co_await Shoot();
            co_await engine::WaitSeconds{kRange.betweenRounds};
        }
    }

    engine::Routine TakeGun() {
        float x = shooter->transform().position().x;
        Item::Put(itemPf, {x + kRange.gunOffset, kRange.restY}, ItemType::Gun, Item::kSkyDrop);
        shooter->axisX = -1.0f;
        co_await Armed(shooter);
        if (!Alive(shooter)) co_return;
        shooter->axisX = 1.0f;
        co_await Near(shooter, kRange.shooterX);
        if (!Alive(shooter)) co_return;
        shooter->axisX = 0.0f;
        shooter->Face(false);
        co_await Ready(shooter);
    }

    engine::Routine Shoot() {
        shooter->PressAttack();  // held: the gun fires on
        co_await engine::WaitSeconds{kRange.firstBurst};
        if (Alive(target)) target->PressJump();
        co_await engine::WaitSeconds{kRange.overhead};
        if (shooter) shooter->ReleaseAttack();
        co_await Ready(shooter);
    }
};

}  // namespace

void BuildPickupRangeScene(engine::Engine& engine) {
    GameLayers::Configure();
    BuildMatchServices(engine);
    BuildLabStage(engine);

    GameManager& gm = BuildFreePlay(engine);
    engine.CreateObject("FreePlayDrops").AddComponent<FreePlayDrops>().itemPf = gm.itemPf;

    auto& director = engine.CreateObject("RangeDirector").AddComponent<RangeDirector>();
    director.itemPf = gm.itemPf;
    // Only the player's fighter keeps firing while the button is held.
    director.shooter = &SpawnLabFighter(engine, SkinColor::Red, kRange.shooterX, true);
    director.target = &SpawnLabFighter(engine, SkinColor::Blue, kRange.targetX, false);
    director.target->Face(true);
}

}  // namespace velkarn
