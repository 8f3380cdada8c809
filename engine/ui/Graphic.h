#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/LookPainter.h"
#include "engine/render/Painter.h"

namespace engine {

class RectTransform;

// A widget that paints its RectTransform's box. Its canvas draws it in hierarchy order
// (parents under children, earlier siblings under later ones) and hit-tests it the other way.
class Graphic : public Component {
public:
    Color color = Color::White();
    // Whether a pointer landing on it stops here (and goes to the nearest button, slider, ...
    // above it) instead of passing to what is drawn below.
    bool raycastTarget = true;

    // Keeps red, green and blue.
    void SetAlpha(float alpha) { color.a = alpha; }

    RectTransform* rectTransform() const;

    // `localToSpace` maps the widget's own space (y up, pivot at the origin) into the painter's
    // current space; `tint` multiplies the colour (pressed and disabled looks, for one).
    virtual void DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) = 0;
    // Adds to `key` every value of its own DrawGraphic draws from (its box, place and tint
    // come from the canvas) and says yes; the default cannot tell, and its canvas is
    // described every frame.
    virtual bool AddLookInputs(LookKey& key) const {
        (void)key;
        return false;
    }
    // Its looks come round again (a figure going through the poses of a loop), so their
    // pictures are worth keeping from the first time each is seen.
    virtual bool LooksComeRound() const { return false; }

private:
    // Looked up once while the object's components stay as they are.
    mutable RectTransform* rectTransform_ = nullptr;
    mutable std::uint64_t rectStructure_ = ~std::uint64_t{0};
};

constexpr Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// How much a transform scales lengths (text sizes follow it).
float UniformScaleOf(const Affine2& m);
// The bounding box of a local box after a transform.
Rect TransformedBounds(const Affine2& m, const Rect& local);

}  // namespace engine
