/*
 * Draws its text at the object's position plus an offset, and draws nothing while the text is
 * empty.
 */
#include "engine/render/TextRenderer.h"

namespace engine {

TextRenderer::TextRenderer() {
    style.size = 0.4f;
    style.align = HAlign::Center;
    style.verticalAlign = VAlign::Middle;
}

void TextRenderer::Draw(Painter& painter) {
    if (text.empty()) return;
    painter.DrawText(text, style, transform().position() + offset);
}

}  // namespace engine
