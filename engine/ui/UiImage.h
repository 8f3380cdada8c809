#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class FillDirection { Horizontal, Vertical };  // from the left / from the bottom

// A picture stretched over its box, or a plain (optionally rounded) box of colour when it has
// no sprite. `fillAmount` below 1 shows only that part of it, for bars.
class UiImage : public Graphic {
public:
    SpritePtr sprite;
    float fillAmount = 1.0f;
    FillDirection fillDirection = FillDirection::Horizontal;
    float cornerRadius = 0.0f;  // plain boxes only
    bool preserveAspect = false;

    void DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) override;
    bool AddLookInputs(LookKey& key) const override;

private:
    void DrawSpriteIn(Painter& painter, const Rect& box, Color color) const;
};

}  // namespace engine
