#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/TrackEntry.h"
#include "game/fighters/Character.h"
#include "game/fighters/Player.h"
#include "game/scenes/FighterTemplates.h"
#include "tests/support/ArenaFixture.h"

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
    std::string TrackName() const { return track0() ? track0()->animationName() : ""; }
};

// The tiny arena with fighters in it: the real fighter template, driven by the test.
class FighterFixture : public ArenaFixture {
protected:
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

    // The real player's fighter at `x`, facing left, after two physics steps.
    Player& SpawnPlayer(float x = 0.0f, const char* look = "Red") {
        auto tpl = FighterTemplates::Player(
            [](engine::GameObject& root) -> Character& { return root.AddComponent<Player>(); });
        auto& p = *engine.Instantiate(*tpl, {x, 0.0f}).GetComponent<Player>();
        if (p.facingRight) p.Flip();
        p.InitInfo(look, look, true);
        PhysicsSteps(2);
        return p;
    }

    // Runs physics steps until the predicate holds; answers whether it did within the limit.
    template <class Pred>
    bool StepsUntil(Pred pred, int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            if (pred()) return true;
            PhysicsSteps(1);
        }
        return pred();
    }

    // The names track 0 went through while running `frames` frames.
    std::vector<std::string> TrackHistory(const TestFighter& f, int frames) {
        std::vector<std::string> names;
        for (int i = 0; i < frames; ++i) {
            std::string now = f.TrackName();
            if (names.empty() || names.back() != now) names.push_back(now);
            engine.Tick(kFrame);
        }
        return names;
    }
};

}  // namespace velkarn::test
