#include "engine/physics/BoxCollider2D.h"
#include "game/fighters/FaceObstacles.h"
#include "tests/game/fighters/FighterFixture.h"

namespace velkarn::test {
namespace {

// An AI-like fighter: the front probe's flags on the test fighter.
class ProbedFighter : public TestFighter, public FaceObstacles {};

class ProbeTest : public FighterFixture {
protected:
    ProbedFighter& SpawnProbed(float x) {
        auto tpl = FighterTemplates::Enemy([](engine::GameObject& root) -> Character& {
            return root.AddComponent<ProbedFighter>();
        });
        auto& f = *engine.Instantiate(*tpl, {x, 0.0f}).GetComponent<ProbedFighter>();
        if (f.facingRight) f.Flip();
        f.InitInfo("Red", "Red", true);
        return f;
    }
    // A sensor shape, like the arena's markers, or a kill zone that lets bodies through.
    engine::GameObject& Sensor(const char* tag, int layer, engine::Vec2 center, engine::Vec2 size) {
        engine::GameObject& go = Block(tag, center, size);
        go.layer = layer;
        go.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        return go;
    }
};

TEST_F(ProbeTest, FeetInAKillZoneAreAZoneDeathThatTheDamageSwitchesDoNotBlock) {
    gm->fakeDamage = true;
    gm->playerNoDamage = true;
    float x = 0.0f;
    // The arena's outline shares the tag, and is no more deadly to the feet than to the body.
    for (const char* name : {"Die", "Collider"}) {
        SCOPED_TRACE(name);
        x += 5.0f;
        TestFighter& player = Spawn(x, EntityType::Player);
        Frames(2);
        // A sensor: only the feet probe can notice it, the body passes through.
        Sensor("Die", GameLayers::Ground, {x, 0.0f}, {2.0f, 0.5f}).name = name;
        Frames(2);
        bool killZone = std::string(name) == "Die";
        EXPECT_EQ(player.IsLive(), !killZone);
        EXPECT_EQ(player.dieByDieLayer, killZone);
    }
}

TEST_F(ProbeTest, TheFrontProbeRaisesOneFlagPerKindOfShape) {
    struct Case {
        const char* tag;
        int layer;
        CharacterState state;
        bool obstacle, jump, wall;
    };
    const Case cases[] = {
        {"Ground", GameLayers::Ground, CharacterState::Idle, true, false, false},
        {"Wall", GameLayers::Ground, CharacterState::Idle, false, false, true},
        {"Hole", GameLayers::Marker, CharacterState::Idle, false, true, false},
        // Already jumping: the jump carries it over the hole.
        {"Hole", GameLayers::Marker, CharacterState::OnJumping, false, false, false},
        {"Die", GameLayers::Ground, CharacterState::Idle, false, false, false},
    };
    for (const Case& c : cases) {
        ProbedFighter& f = SpawnProbed(0.0f);
        Frames(2);
        f.characterState = c.state;
        // In front (the fighter faces left), clear of the body.
        engine::GameObject& shape = Sensor(c.tag, c.layer, {-1.0f, 0.6f}, {0.4f, 0.6f});
        Frames(2);
        EXPECT_EQ(f.hasObtaclesAtFace, c.obstacle) << c.tag;
        EXPECT_EQ(f.hasJumpAtFace, c.jump) << c.tag;
        EXPECT_EQ(f.hasWallAtFace, c.wall) << c.tag;
        engine.Destroy(f.gameObject());
        engine.Destroy(shape);
        Frames(1);
    }
}

TEST_F(ProbeTest, ShapesBehindTheFighterRaiseNothing) {
    ProbedFighter& f = SpawnProbed(0.0f);
    Frames(2);
    Sensor("Wall", GameLayers::Ground, {1.0f, 0.6f}, {0.4f, 0.6f});
    Frames(2);
    EXPECT_FALSE(f.hasWallAtFace);
}

}  // namespace
}  // namespace velkarn::test
