/*
 * Collider made of one circle, with a radius of 0.5 before transform scale is applied.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider2D : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void BuildShapes(Shapes& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
