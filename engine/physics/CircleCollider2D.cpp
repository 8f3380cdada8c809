/*
 * Describes one circle at the offset to Collider and refreshes when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    Refresh();
}

void CircleCollider2D::BuildShapes(Shapes& out) const {
    out.AddCircle(offset(), radius_);
}

}  // namespace engine
