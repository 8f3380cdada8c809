#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

// Turns Box2D's contact callbacks into begin / stay / end hooks per pair of colliders (a
// collider may be made of several fixtures). Box2D only records here; components hear about a
// contact after the step, when the world may be changed freely.
class ContactTracker final : public b2ContactListener {
public:
    ContactTracker();
    ~ContactTracker() override;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void SetInStep(bool inStep) { inStep_ = inStep; }
    // After a step: ends, then begins, then stays, each in the order the pairs formed.
    void DeliverStep();
    // A shape left the world outside a step (disabled, deactivated, destroyed): the other
    // side hears the end now, or when the delivery under way reaches it.
    void FlushEnds();
    // While a scene is torn down nobody is told about the contacts it loses.
    void SetSilenced(bool silenced) { silenced_ = silenced; }

private:
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        Ref<Collider> refA;
        Ref<Collider> refB;
        std::vector<b2Contact*> contacts;  // the touching Box2D contacts that make the pair
        bool trigger = false;
        bool fresh = true;       // began in the step being delivered
        bool announced = false;  // both sides heard the begin
        bool ended = false;
        bool cancelled = false;  // ended before its begin went out: say nothing at all
        Vec2 point{};
        Vec2 normal{};  // from a towards b
    };
    struct Key {
        const Collider* lo;
        const Collider* hi;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    enum class Kind { Begin, Stay, End };
    struct Event {
        Kind kind;
        Pair* pair;
    };

    static Key MakeKey(const Collider* x, const Collider* y);
    static bool Eligible(const Pair& pair, bool sideA);
    static void UpdateGeometry(Pair& pair, b2Contact& contact);
    void Process();
    void Handle(const Event& event);
    void Send(Kind kind, const Pair& pair, bool toA);

    std::unordered_map<Key, std::unique_ptr<Pair>, KeyHash> live_;
    std::vector<Pair*> ordered_;  // live pairs in the order they formed
    std::vector<std::unique_ptr<Pair>> retired_;
    std::vector<Pair*> stepBegins_;
    std::vector<Pair*> stepEnds_;
    std::vector<Event> queue_;
    bool inStep_ = false;
    bool delivering_ = false;
    bool silenced_ = false;
};

}  // namespace engine
