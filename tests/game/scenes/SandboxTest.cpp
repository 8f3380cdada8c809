#include <SDL_events.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/match/GameManager.h"
#include "game/match/Map.h"
#include "game/scenes/ArenaTemplate.h"
#include "game/scenes/LabFighter.h"
#include "game/scenes/SandboxScene.h"
#include "game/scenes/Scenes.h"

namespace velkarn {
namespace {

class Sandbox : public ::testing::Test {
protected:
    Sandbox() {
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
        ArenaTemplate::RegisterLoader();
        engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
        engine::Random::Seed(11);
        Config::Reset();
        engine.AddSystem<engine::PhysicsWorld>();
        engine.AddSystem<engine::TweenSystem>();
        engine.AddSystem<engine::UiSystem>(engine);
        input = &engine.AddSystem<engine::InputSystem>(engine);
        RegisterScenes(engine.scenes());
    }
    ~Sandbox() override {
        SandboxScene::arena.reset();
        Config::Reset();
    }
    void Load(std::optional<int> arena) {
        SandboxScene::arena = arena;
        ASSERT_TRUE(engine.scenes().LoadScene("Sandbox"));
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    void Key(SDL_Scancode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.type = event.type;
        event.key.keysym.scancode = key;
        input->HandleEvent(event);
    }
    Character* LivePlayer() const {
        for (Character* f : engine.FindObjectsOfType<Character>()) {
            if (f->entityType() == EntityType::Player && f->IsLive()) return f;
        }
        return nullptr;
    }

    engine::Engine engine;
    engine::InputSystem* input = nullptr;
};

TEST_F(Sandbox, ThePlayerLandsNearTheMiddleAndTheCameraStaysInsideTheArena) {
    Load(2);
    EXPECT_EQ(Config::lastMap, 2);
    ASSERT_TRUE(Map::instance);
    EXPECT_EQ(engine.FindObjectsOfType<Character>().size(), 4u);
    EXPECT_EQ(engine.FindObjectsOfType<LabFighter>().size(), 3u) << "the other three stand still";
    Character* player = LivePlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(Player::instance.get(), player);
    float startX = player->transform().position().x;
    EXPECT_GE(startX, -4.0f);
    EXPECT_LE(startX, 4.0f);
    Frames(90);
    EXPECT_TRUE(player->IsOnGround());

    auto* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    engine::Rect view = camera->ViewRect();
    engine::Vec2 low = Map::instance->minTf->transform().position();
    engine::Vec2 high = Map::instance->maxTf->transform().position();
    EXPECT_GE(view.x + 1e-3f, low.x);
    EXPECT_GE(view.y + 1e-3f, low.y);
    EXPECT_LE(view.xMax() - 1e-3f, high.x);
    EXPECT_LE(view.yMax() - 1e-3f, high.y);
}

TEST_F(Sandbox, TheKeyboardSteersThePlayer) {
    Load(1);
    Frames(60);
    Character* player = LivePlayer();
    ASSERT_TRUE(player);
    float startX = player->transform().position().x;
    Key(SDL_SCANCODE_D, true);
    Frames(30);
    Key(SDL_SCANCODE_D, false);
    EXPECT_GT(player->transform().position().x, startX + 1.0f);

    Frames(30);
    float groundY = player->transform().position().y;
    float highest = groundY;
    Key(SDL_SCANCODE_SPACE, true);
    Frames(1);
    Key(SDL_SCANCODE_SPACE, false);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        highest = std::max(highest, player->transform().position().y);
    }
    EXPECT_GT(highest, groundY + 1.0f);

    Frames(60);
    bool attacked = false;
    Key(SDL_SCANCODE_J, true);
    Frames(1);
    Key(SDL_SCANCODE_J, false);
    for (int i = 0; i < 20 && !attacked; ++i) {
        Frames(1);
        attacked = player->characterState == CharacterState::Attack;
    }
    EXPECT_TRUE(attacked);
}

TEST_F(Sandbox, AFallenPlayerIsDroppedAgain) {
    Load(1);
    Frames(30);
    Character* first = LivePlayer();
    ASSERT_TRUE(first);
    first->AddHp(true, -100000, true);
    Frames(60);
    EXPECT_FALSE(LivePlayer());
    Frames(150);
    Character* second = LivePlayer();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
}

TEST_F(Sandbox, WithoutAnArenaNumberAnyArenaIsPlayed) {
    Load(std::nullopt);
    ASSERT_TRUE(Map::instance);
    EXPECT_GE(Config::lastMap, 1);
    EXPECT_NE(Config::lastMap, 6);
}

TEST_F(Sandbox, KnockingOutEveryoneElseNeverEndsTheFighting) {
    Load(1);
    Frames(40);
    for (Character* f : engine.FindObjectsOfType<Character>()) {
        if (f->entityType() == EntityType::Enemy) f->AddHp(true, -100000, false);
    }
    Frames(2);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->gameState, GameState::Playing);
    EXPECT_FALSE(GameManager::instance->fakeDamage) << "fights still hurt";
}

}  // namespace
}  // namespace velkarn
