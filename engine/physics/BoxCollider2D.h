/*
 * Collider made of one box centred on its offset, a unit square by default.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider2D : public Collider {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

protected:
    void BuildShapes(Shapes& out) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
