#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/GameLayers.h"
#include "game/foundation/ObjectPool.h"
#include "game/match/GameManager.h"
#include "game/scenes/FighterTemplates.h"

namespace velkarn::test {

// The place match, pickup, AI and HUD tests start from: the game's layers, the systems a match
// runs on, the dispatcher, the pool and a match being played with damage on, over a tiny arena
// of one flat ground whose top is at y = 0 (60 units wide, centred on x = 0). Time moves only
// when the test steps frames, at a fixed 60 frames a second.
class ArenaFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kGroundWidth = 60.0f;

    ArenaFixture() {
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
        engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
        GameLayers::Configure();
        engine.AddSystem<engine::PhysicsWorld>();
        engine.AddSystem<engine::TweenSystem>();
        engine.AddSystem<engine::UiSystem>(engine);
        dispatcher = &engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
        pool = &engine.CreateObject("ObjectPool").AddComponent<ObjectPool>();
        pool->hitEffectPf = FighterTemplates::HitEffect();
        gm = &engine.CreateObject("GameManager").AddComponent<GameManager>();
        // The fighters a test places are the match's; the manager drops none of its own.
        gm->fullCharacter = false;
        gm->timeScale = 1.0f;
        gm->fakeDamage = false;
        gm->gameState = GameState::Playing;
        Block("Ground", {0.0f, -0.5f}, {kGroundWidth, 1.0f});
    }

    // A static box on the ground layer: more floor, a platform or (tagged "Wall") a wall.
    engine::GameObject& Block(const char* tag, engine::Vec2 center, engine::Vec2 size) {
        auto& go = engine.CreateObject(tag);
        go.tag = tag;
        go.layer = GameLayers::Ground;
        go.transform().SetPosition(center);
        go.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return go;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Frames one physics step long, so that every frame runs exactly one step: for tests that
    // count steps (a knock-back lasts one, an impulse is given on one).
    void PhysicsSteps(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(engine::Time::fixedDeltaTime());
    }

    // Runs frames until the predicate holds; answers whether it did within the limit.
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            engine.Tick(kFrame);
        }
        return pred();
    }

    engine::Engine engine;
    EventDispatcher* dispatcher = nullptr;
    ObjectPool* pool = nullptr;
    GameManager* gm = nullptr;
};

}  // namespace velkarn::test
