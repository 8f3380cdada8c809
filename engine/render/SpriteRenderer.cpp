#include "engine/render/SpriteRenderer.h"

#include "engine/render/Painter.h"

namespace engine {

void SpriteRenderer::Draw(Painter& painter) {
    if (!sprite) return;
    Affine2 flip{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0};
    painter.DrawSprite(*sprite, transform().WorldMatrix() * flip, color);
}

bool SpriteRenderer::DescribeStillLook(LookPainter& look) {
    LookKey& key = look.key();
    key.AddWord(sprite ? sprite->serial() : 0);
    key.AddMatrix(transform().WorldMatrix());
    key.AddColor(color);
    key.AddWord(static_cast<std::uint64_t>(flipX) << 1 | static_cast<std::uint64_t>(flipY));
    return true;
}

}  // namespace engine
