#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
struct BodyLink;

// A collision shape on an object. It rides on the nearest Rigidbody2D of its object or its
// parents (at its place relative to that body), or on a static body of its own when there is
// none. The object's layer picks what it collides with; a trigger senses without pushing.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);

    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    // Touching as of the last step; a trigger counts only while queries hit triggers.
    bool IsTouchingLayers(LayerMask mask = LayerMask::All()) const;
    bool IsTouching(const Collider& other) const;
    bool OverlapPoint(Vec2 worldPoint) const;

    // Rebuilds the shapes from the current size, offset and transform scale, and moves the
    // collider to another body when it was re-parented. Setters call it for you; call it
    // yourself after moving a grandchild collider's parent within its body.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // What a collider is made of, in its object's own space; the collider places it on the
    // body, scaled by the transform.
    class Shapes {
    public:
        void AddBox(Vec2 center, Vec2 size, float angleDegrees = 0.0f);
        void AddCircle(Vec2 center, float radius);

    private:
        friend class Collider;
        struct Piece {
            bool circle = false;
            Vec2 center{};
            Vec2 size{};
            float radius = 0.0f;
            float angle = 0.0f;
        };
        std::vector<Piece> pieces_;
    };
    virtual void BuildShapes(Shapes& out) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class ContactTracker;

    // What the shapes were built from: a change means they need building again.
    struct BuildKey {
        Vec2 localPosition{};
        float localRotation = 0.0f;
        Vec2 localScale{};
        Vec2 lossyScale{};
        bool operator==(const BuildKey&) const = default;
    };

    void Attach();
    void Detach();
    void ForgetWorld();
    Rigidbody2D* FindRigidbody() const;
    Transform& BodyTransform() const;
    BuildKey CurrentKey() const;
    bool NeedsRefresh() const { return CurrentKey() != builtKey_; }
    bool LayerChanged() const;
    void CreateFixtures(std::vector<std::unique_ptr<b2Shape>> shapes);
    void DestroyFixtures();
    bool UpdateFixturesInPlace(const std::vector<std::unique_ptr<b2Shape>>& shapes);
    void ApplyFilter();
    void ApplyMaterial(b2Fixture& fixture) const;
    std::vector<std::unique_ptr<b2Shape>> MakeShapes() const;

    bool isTrigger_ = false;
    Vec2 offset_{};
    float friction_ = 0.4f;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* body_ = nullptr;
    std::unique_ptr<BodyLink> ownBody_;
    std::vector<b2Fixture*> fixtures_;
    BuildKey builtKey_{};
    int builtLayer_ = -1;
};

}  // namespace engine
