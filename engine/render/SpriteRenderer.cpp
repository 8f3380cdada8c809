/*
 * Draws its sprite, if it has one, with flips applied before the world transform, so about the
 * pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Painter.h"

namespace engine {

void SpriteRenderer::Draw(Painter& painter) {
    if (!sprite) return;
    Affine2 flip{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0};
    painter.DrawSprite(*sprite, transform().WorldMatrix() * flip, color);
}

}  // namespace engine
