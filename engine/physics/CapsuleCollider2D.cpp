/*
 * Builds a capsule outline from circles and a box, refreshing it when size or direction changes.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>

namespace engine {

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    Refresh();
}

void CapsuleCollider2D::SetVertical(bool vertical) {
    vertical_ = vertical;
    Refresh();
}

void CapsuleCollider2D::BuildShapes(Shapes& out) const {
    // Box2D has no capsule: two end circles joined by a box make the same outline.
    float along = vertical_ ? size_.y : size_.x;
    float across = vertical_ ? size_.x : size_.y;
    float radius = std::min(along, across) * 0.5f;
    // Distance from the centre to each end circle. A vertical 0.5 x 1 capsule has radius 0.25 and
    // reach 0.25, so its box is 0.5 x 0.5; at 1 x 0.5 reach is 0 and one circle remains.
    float reach = std::max(0.0f, along * 0.5f - radius);
    Vec2 axis = vertical_ ? Vec2{0.0f, 1.0f} : Vec2{1.0f, 0.0f};
    Vec2 c = offset();
    if (reach <= 0.0f) {
        out.AddCircle(c, radius);
        return;
    }
    out.AddCircle(c + axis * reach, radius);
    out.AddCircle(c - axis * reach, radius);
    out.AddBox(c, vertical_ ? Vec2{across, 2.0f * reach} : Vec2{2.0f * reach, across});
}

}  // namespace engine
