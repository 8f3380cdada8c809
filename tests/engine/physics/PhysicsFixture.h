/*
 * Gives the physics tests a fresh engine with a physics world, helpers that build a floor and
 * falling boxes, and a component that turns contact hooks into text. Listeners attached in a test
 * share the fixture's log, so its order is the delivery order across objects. Time moves only
 * through the step helper, which ticks the engine by a fixed 0.02 s.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

// Writes every contact hook its object receives as "<self> <hook> <other>".
class ContactLog : public Component {
public:
    explicit ContactLog(std::vector<std::string>& out) : out_(out) {}
    void OnContactBegin(const Contact& c) override { Note("begin", c); }
    void OnContactStay(const Contact& c) override { Note("stay", c); }
    void OnContactEnd(const Contact& c) override { Note("end", c); }
    void OnTriggerBegin(const Contact& c) override { Note("trigger-begin", c); }
    void OnTriggerStay(const Contact& c) override { Note("trigger-stay", c); }
    void OnTriggerEnd(const Contact& c) override { Note("trigger-end", c); }

    // Overwritten by each hook, so it describes the latest contact only, whatever its kind.
    Contact last{};

private:
    void Note(const char* hook, const Contact& c) {
        last = c;
        out_.push_back(gameObject().name + " " + hook + " " + c.other->name);
    }
    std::vector<std::string>& out_;
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    // Layer settings are static and outlive a test, so they are reset both before and after it.
    PhysicsTest() : world(engine.AddSystem<PhysicsWorld>()) { Layers::ResetToDefaults(); }
    ~PhysicsTest() override { Layers::ResetToDefaults(); }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Tick(kStep);
    }

    // A static floor whose top is at y = 0.
    GameObject& Ground(float width = 20.0f) {
        GameObject& go = engine.CreateObject("Ground");
        go.tag = "Ground";
        go.transform().SetPosition({0.0f, -0.5f});
        go.AddComponent<BoxCollider2D>().SetSize({width, 1.0f});
        return go;
    }

    GameObject& Body(const std::string& name, Vec2 position, Vec2 size = {1.0f, 1.0f}) {
        GameObject& go = engine.CreateObject(name);
        go.transform().SetPosition(position);
        go.AddComponent<Rigidbody2D>();
        go.AddComponent<BoxCollider2D>().SetSize(size);
        return go;
    }

    ContactLog& Listen(GameObject& go) { return go.AddComponent<ContactLog>(log); }

    // Matches whole entries: "box begin Ground" does not count "box trigger-begin Ground".
    long Count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }

    // Must stay declared before world, whose initialiser calls into it.
    Engine engine;
    PhysicsWorld& world;
    std::vector<std::string> log;
};

}  // namespace physics_test
