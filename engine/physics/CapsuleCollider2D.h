#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box with round ends: `size` is the whole extent and the ends round off the `vertical` (or
// horizontal) direction; when that direction is the shorter one, the capsule is a circle of it.
class CapsuleCollider2D : public Collider {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);
    bool vertical() const { return vertical_; }
    void SetVertical(bool vertical);

protected:
    void BuildShapes(Shapes& out) const override;

private:
    Vec2 size_{0.5f, 1.0f};
    bool vertical_ = true;
};

}  // namespace engine
