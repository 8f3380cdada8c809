/*
 * Describes a single box to Collider and refreshes the fixtures on resize.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Refresh();
}

void BoxCollider2D::BuildShapes(Shapes& out) const {
    out.AddBox(offset(), size_);
}

}  // namespace engine
