/*
 * Plays the sandbox scene in steps of 1/60 s and checks landing, camera, controls, respawn, AI
 * movement, pickups and the endless match. Load stores the wanted arena in a static of
 * SandboxScene and then loads the scene; passiveAi is a static too and has to be set before Load.
 * Key feeds keyboard events straight to the input system, and Frames lets their effect show.
 * Objects are found through the engine or the static instances, which are valid only for the scene
 * now loaded.
 */
#include <SDL_events.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
#include "game/fighters/Enemy.h"
#include "game/fighters/Player.h"
#include "game/foundation/Config.h"
#include "game/foundation/StringDefine.h"
#include "game/match/GameManager.h"
#include "game/match/Item.h"
#include "game/match/Map.h"
#include "game/scenes/ArenaTemplate.h"
#include "game/scenes/SandboxScene.h"
#include "game/scenes/Scenes.h"
#include "game/ui/CoinView.h"

namespace velkarn {
namespace {

// Gives every test a fresh engine with all systems registered, an empty preference store and
// random seed 11, so that a run repeats.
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
        // The engine owns the system; this pointer is only borrowed and stays good as long as the
        // engine member lives.
        input = &engine.AddSystem<engine::InputSystem>(engine);
        RegisterScenes(engine.scenes());
    }
    // These statics outlive the fixture, so an arena or a passive AI chosen by one test would
    // otherwise leak into the next.
    ~Sandbox() override {
        SandboxScene::arena.reset();
        SandboxScene::passiveAi = false;
        Config::Reset();
    }
    // The arena must be set before the scene loads. No value leaves the choice to the scene. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void Load(std::optional<int> arena) {
        SandboxScene::arena = arena;
        ASSERT_TRUE(engine.scenes().LoadScene("Sandbox"));
        Frames(1);
    }
    // Sixty frames make one simulated second, so Frames(90) is a second and a half.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    // A key counts as held from its down event until its up event, so callers send both. In the
    // SDL_Event union the two type fields share their storage and must agree.
    void Key(SDL_Scancode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.type = event.type;
        event.key.keysym.scancode = key;
        input->HandleEvent(event);
    }
    // Null while no living player is in the arena, as between a knockout and the next drop.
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
    EXPECT_EQ(engine.FindObjectsOfType<Enemy>().size(), 3u) << "the other three are the AI";
    Character* player = LivePlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(Player::instance.get(), player);
    // Read one frame after loading, while the player is still where it was dropped.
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
    // The slack of 0.001 lets a view that rests exactly on the arena's edge pass despite rounding.
    EXPECT_GE(view.x + 1e-3f, low.x);
    EXPECT_GE(view.y + 1e-3f, low.y);
    EXPECT_LE(view.xMax() - 1e-3f, high.x);
    EXPECT_LE(view.yMax() - 1e-3f, high.y);
}

TEST_F(Sandbox, TheKeyboardSteersThePlayer) {
    SandboxScene::passiveAi = true;  // nobody gets in the way
    Load(1);
    Frames(60);
    Character* player = LivePlayer();
    ASSERT_TRUE(player);
    float startX = player->transform().position().x;
    // Held for 30 frames, half a second, in which the player must get more than one unit to the
    // right.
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
    // The highest point is kept over a whole second, because by the end the player may be back on
    // the ground.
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
    // The attack state may start late or end soon, so it is looked for after each of up to 20
    // frames.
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
    // Two and a half seconds more, enough for the replacement to be dropped.
    Frames(150);
    Character* second = LivePlayer();
    ASSERT_TRUE(second);
    // Only the addresses are compared; the first fighter may be gone by now and must not be
    // touched.
    EXPECT_NE(second, first);
}

TEST_F(Sandbox, TheAiFightersWanderUnlessToldToStandStill) {
    // Both modes run in the same engine, the second load replacing the first scene.
    for (bool passive : {false, true}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        SandboxScene::passiveAi = passive;
        Load(1);
        Frames(90);  // dropped and landed
        std::vector<float> startX;
        for (Enemy* e : engine.FindObjectsOfType<Enemy>())
            startX.push_back(e->transform().position().x);
        ASSERT_EQ(startX.size(), 3u);
        // The greatest sideways distance from the start at any frame, so a fighter that wanders
        // off and returns still counts. Active fighters must pass 2 units, passive ones stay under
        // 0.1.
        float furthest = 0.0f;
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            auto enemies = engine.FindObjectsOfType<Enemy>();
            for (std::size_t k = 0; k < enemies.size() && k < startX.size(); ++k) {
                furthest =
                    std::max(furthest, std::fabs(enemies[k]->transform().position().x - startX[k]));
            }
        }
        if (passive) {
            EXPECT_LT(furthest, 0.1f);
        } else {
            EXPECT_GT(furthest, 2.0f);
        }
    }
}

TEST_F(Sandbox, PickupsFallEveryTwoSecondsAndTheCounterShowsTheBalance) {
    engine::Prefs::SetInt(StringDefine::Coin, 1234);
    Load(2);
    ASSERT_TRUE(Map::instance && Map::instance->adRewardTf);
    ASSERT_TRUE(GameManager::instance);
    // Held by reference, so the later checks see the list as it is then.
    const auto& items = GameManager::instance->items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front()->itemId, Item::kRewardWeapon);
    // That is 245 frames, a little over four seconds: drops at two and four seconds join the
    // reward weapon, which makes three. The five extra frames keep the second drop off the very
    // edge.
    Frames(60 * 4 + 5);
    EXPECT_EQ(items.size(), 3u) << "one from the sky every two seconds";
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_EQ(items[i]->itemId, Item::kSkyDrop);
    CoinView* counter = engine.FindObjectOfType<CoinView>();
    ASSERT_TRUE(counter && counter->amountTxt);
    // The counter puts a dot between the thousands.
    EXPECT_EQ(counter->amountTxt->text, "1.234");
}

TEST_F(Sandbox, WithoutAnArenaNumberAnyArenaIsPlayed) {
    Load(std::nullopt);
    ASSERT_TRUE(Map::instance);
    // The scene has to note a real arena number here, and number 6 is not among those it may
    // choose.
    EXPECT_GE(Config::lastMap, 1);
    EXPECT_NE(Config::lastMap, 6);
}

TEST_F(Sandbox, KnockingOutEveryoneElseNeverEndsTheFighting) {
    Load(1);
    Frames(40);
    // All three opponents go at once and the player is left alone, the situation that could
    // otherwise end the match.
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
