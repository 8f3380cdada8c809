/*
 * Finds a graphic's RectTransform once per structure revision, and holds two helpers that measure
 * what a transform does to lengths and boxes.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    const std::uint64_t structure = GameObject::structureRevision();
    if (rectStructure_ != structure) {
        rectTransform_ = GetComponent<RectTransform>();
        rectStructure_ = structure;
    }
    return rectTransform_;
}

// The root of the area scale: 2 across and 8 up give 4. The absolute value lets mirrored
// transforms through.
float UniformScaleOf(const Affine2& m) {
    return std::sqrt(std::fabs(m.Determinant()));
}

Rect TransformedBounds(const Affine2& m, const Rect& r) {
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.yMax()}),
                             m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y})};
    return BoundsOf(corners, 4);
}

}  // namespace engine
