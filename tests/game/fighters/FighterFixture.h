#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/TrackEntry.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/fighters/Character.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/ObjectPool.h"
#include "game/match/GameManager.h"
#include "game/scenes/FighterTemplates.h"
#include "game/scenes/GameLayers.h"

namespace velkarn::test {

// A fighter without a controller: it hovers where it is put (the base physics step gives it
// the zero wished velocity) and does exactly what the test tells it.
class TestFighter : public Character {
public:
    EntityType kind = EntityType::Enemy;
    void OnCreate() override {
        Character::OnCreate();
        SetEntityType(kind);
    }
    using Character::attackedTh;
    using Character::lastLightAttackDateTime;
    using Character::lightAttackCnt;
    using Character::power2Cnt;
    using Character::prevCharState;
    using Character::velByAttacked;
    void HoldAttack() {
        attackBtnDown = true;
        attackBtnUp = false;
        Attack();
    }
    void ReleaseAttack() {
        attackBtnDown = false;
        attackBtnUp = true;
    }
    void SetTargetVel(engine::Vec2 v) { targetVel_ = v; }
    std::string TrackName() const { return track0() ? track0()->animationName() : ""; }
};

// A small arena: the real fighter template on a flat ground, a match being played with damage
// on, and the services fighters call.
class FighterFixture : public ::testing::Test {
protected:
    FighterFixture() {
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
        engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
        GameLayers::Configure();
        engine.AddSystem<engine::PhysicsWorld>();
        engine.AddSystem<engine::TweenSystem>();
        engine.AddSystem<engine::UiSystem>(engine);
        engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
        auto& pool = engine.CreateObject("ObjectPool").AddComponent<ObjectPool>();
        pool.hitEffectPf = FighterTemplates::HitEffect();
        gm = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        gm->timeScale = 1.0f;
        gm->fakeDamage = false;
        gm->gameState = GameState::Playing;
        Block("Ground", {0.0f, -0.5f}, {60.0f, 1.0f});
    }

    engine::GameObject& Block(const char* tag, engine::Vec2 center, engine::Vec2 size) {
        auto& go = engine.CreateObject(tag);
        go.tag = tag;
        go.layer = GameLayers::Ground;
        go.transform().SetPosition(center);
        go.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return go;
    }

    // A fighter at `x` standing on the ground, facing left (the way the art faces).
    TestFighter& Spawn(float x, EntityType kind = EntityType::Enemy, const char* look = "Red") {
        auto tpl = FighterTemplates::Enemy([kind](engine::GameObject& root) -> Character& {
            auto& f = root.AddComponent<TestFighter>();
            f.kind = kind;
            return f;
        });
        auto& f = *engine.Instantiate(*tpl, {x, 0.0f}).GetComponent<TestFighter>();
        if (f.facingRight) f.Flip();
        f.InitInfo(look, look, true);
        return f;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    // Runs frames until the predicate holds; answers whether it did within the limit.
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            engine.Tick(1.0f / 60.0f);
        }
        return pred();
    }
    // The names track 0 went through while running `frames` frames.
    std::vector<std::string> TrackHistory(const TestFighter& f, int frames) {
        std::vector<std::string> names;
        for (int i = 0; i < frames; ++i) {
            std::string now = f.TrackName();
            if (names.empty() || names.back() != now) names.push_back(now);
            engine.Tick(1.0f / 60.0f);
        }
        return names;
    }

    engine::Engine engine;
    GameManager* gm = nullptr;
};

}  // namespace velkarn::test
