#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// How a line that is too wide comes down in size.
constexpr int kFitTries = 4;
constexpr float kFitStep = 0.98f;

}  // namespace

void Text::DrawGraphic(Painter& painter, const Affine2& localToSpace, Color tint) {
    const auto* rt = rectTransform();
    if (!rt) return;
    // Text is laid out in the painter's space so that glyphs come out at their real size.
    const Rect box = TransformedBounds(localToSpace, rt->rect());
    float size = fontSize * UniformScaleOf(localToSpace);
    painter.SetTransform({});
    if (shrinkToFit && !wrap && !text.empty()) size = FittingSize(painter, size, box.w);
    if (!text.empty()) {
        TextStyle style;
        style.size = size;
        style.bold = bold;
        style.color = Multiply(color, tint);
        style.align = alignment;
        style.verticalAlign = verticalAlignment;
        style.wrap = wrap;
        painter.DrawText(text, style, box);
    }
    if (caretIndex >= 0) DrawCaret(painter, box, size, tint);
}

bool Text::AddLookInputs(LookKey& key) const {
    key.AddText(text);
    AddTextStyle(key, {fontSize, bold, color, alignment, verticalAlignment, wrap});
    key.AddWord(shrinkToFit);
    key.AddWord(static_cast<std::uint64_t>(caretIndex));
    key.AddColor(caretColor);
    return true;
}

float Text::FittingSize(Painter& painter, float size, float width) const {
    // Glyph widths do not scale exactly with the size, so step down until the line really fits.
    for (int tries = 0; tries < kFitTries; ++tries) {
        const float measured = painter.MeasureText(text, size, bold).width;
        if (measured <= width) break;
        size *= width / measured * kFitStep;
    }
    return size;
}

void Text::DrawCaret(Painter& painter, const Rect& box, float size, Color tint) const {
    const std::string_view all = text;
    const TextMetrics whole = painter.MeasureText(all, size, bold);
    const float before =
        painter.MeasureText(all.substr(0, Utf8::Offset(all, caretIndex)), size, bold).width;
    const float lineHeight = whole.lineHeight > 0 ? whole.lineHeight : size * 1.2f;
    float x = box.x + before;
    if (alignment == HAlign::Center) x = box.center().x - whole.width * 0.5f + before;
    if (alignment == HAlign::Right) x = box.xMax() - whole.width + before;
    // Distance from the box's visual top to the top of the line.
    float top = 0;
    if (verticalAlignment == VAlign::Middle) top = (box.h - lineHeight) * 0.5f;
    if (verticalAlignment == VAlign::Bottom) top = box.h - lineHeight;
    const bool yDown = painter.space() == Space::Screen;
    // Thin, but never thinner than a pixel and a half.
    const float caretWidth =
        std::max(size * 0.07f, 1.5f / std::max(painter.PixelsPerUnit(), 1e-3f));
    const float y = yDown ? box.y + top : box.yMax() - top - lineHeight;
    painter.FillRect({x, y, caretWidth, lineHeight}, Multiply(caretColor, tint));
}

}  // namespace engine
