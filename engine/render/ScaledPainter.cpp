/*
 * Turns what a renderable draws into positions on the target in whole pixels. SetSpace and
 * SetWorldToScreen rebuild one cached matrix from space to pixels, and ToPixels() multiplies the
 * current transform onto it, so sprites, text and clip boxes follow whatever was set last.
 * SetSpace also resets the transform, so a transform has to be set after the space. Clips form a
 * stack whose top is the area that may be drawn now.
 */
#include "engine/render/ScaledPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

ScaledPainter::ScaledPainter(float scale, const PixelBox& outermostClip) : scale_(scale) {
    UpdateSpaceMatrix();
    clips_.push_back(outermostClip);
}

void ScaledPainter::PushClip(const Rect& box) {
    // Each entry is already cut to the one below it, so clip() needs only the top.
    clips_.push_back(PixelBoundsOf(ToPixels(), box).Intersect(clips_.back()));
}

void ScaledPainter::PushClipPixels(const PixelBox& box) {
    clips_.push_back(box.Intersect(clips_.back()));
}

void ScaledPainter::PopClip() {
    // The outermost clip stays even when pops outnumber pushes, because clip() reads back()
    // without a check.
    if (clips_.size() > 1) clips_.pop_back();
}

void ScaledPainter::SetWorldToScreen(const Affine2& worldToScreen) {
    worldToScreen_ = worldToScreen;
    UpdateSpaceMatrix();
}

void ScaledPainter::SetSpace(Space space) {
    space_ = space;
    transform_ = {};
    UpdateSpaceMatrix();
}

void ScaledPainter::SetTransform(const Affine2& localToSpace) {
    transform_ = localToSpace;
}

void ScaledPainter::UpdateSpaceMatrix() {
    Affine2 scale{scale_, 0, 0, scale_, 0, 0};
    // The right-hand matrix applies first: world to reference screen, then up to target size.
    spaceToPixels_ = space_ == Space::World ? scale * worldToScreen_ : scale;
}

float ScaledPainter::PixelsPerUnit() const {
    // The determinant is an area ratio, so its root is a mean scale: a stretch of 4 by 1 gives 2.
    // Mirroring makes it negative, hence the fabs.
    return std::sqrt(std::fabs(ToPixels().Determinant()));
}

TextMetrics ScaledPainter::MeasureText(std::string_view utf8, float size, bool bold,
                                       float wrapWidth) const {
    float ppu = PixelsPerUnit();
    // A transform that collapses to no area would divide by zero below.
    if (ppu <= 0) return {};
    TextMetrics m = Fonts::Measure(utf8, size * ppu, bold, wrapWidth * ppu);
    return {m.width / ppu, m.height / ppu, m.lineHeight / ppu};
}

ScaledPainter::SpritePlacement ScaledPainter::PlaceSprite(const Sprite& sprite,
                                                          const Affine2& localToSpace) const {
    // Image rows run downwards; the sprite's pixel space runs upwards.
    Affine2 rows{1, 0, 0, -1, 0, static_cast<float>(sprite.height)};
    SpritePlacement place;
    place.imageToPixels = ToPixels() * localToSpace * sprite.PixelToLocal() * rows;
    const Affine2& m = place.imageToPixels;
    // Mirrored sprites still count as upright; PixelBoundsOf puts the box's edges in order.
    place.upright = std::fabs(m.b) <= kAxisEpsilon && std::fabs(m.c) <= kAxisEpsilon;
    if (place.upright) {
        Rect bounds{0, 0, static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
        place.box = PixelBoundsOf(m, bounds);
    }
    return place;
}

void ScaledPainter::PlaceTextLines(std::string_view utf8, const TextStyle& style, Vec2 anchorPixels,
                                   float wrapPixels, float boxHeightPixels,
                                   std::vector<PlacedLine>& lines) const {
    lines.clear();
    float px = style.size * PixelsPerUnit();
    if (px < 1.0f || style.color.a <= 0) return;
    int size = static_cast<int>(std::lround(px));
    const TextLayout& layout =
        Fonts::Layout(utf8, static_cast<float>(size), style.bold, wrapPixels);
    const TextMetrics& m = layout.metrics;
    float top = anchorPixels.y;
    // A text 24 high in a box of 40 moves down 8 for Middle and 16 for Bottom. With a box height
    // of 0 it is centred on the anchor or ends there.
    if (style.verticalAlign == VAlign::Middle) top += (boxHeightPixels - m.height) * 0.5f;
    if (style.verticalAlign == VAlign::Bottom) top += boxHeightPixels - m.height;
    float y = top;
    for (const auto& line : layout.lines) {
        if (const AlphaMask* img = Fonts::RenderLine(line, size, style.bold)) {
            float x = anchorPixels.x;
            if (style.align == HAlign::Center) x -= img->width() * 0.5f;
            if (style.align == HAlign::Right) x -= static_cast<float>(img->width());
            lines.push_back(
                {img, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
        }
        // y keeps its fraction and only the placed copy is rounded, so a line height of 18.4 gives
        // 0, 18, 37 without drift. A line that has no image still takes its height.
        y += m.lineHeight;
    }
}

void ScaledPainter::PlaceText(std::string_view utf8, const TextStyle& style, Vec2 anchor,
                              std::vector<PlacedLine>& lines) const {
    PlaceTextLines(utf8, style, ToPixels().Apply(anchor), 0, 0, lines);
}

void ScaledPainter::PlaceText(std::string_view utf8, const TextStyle& style, const Rect& box,
                              std::vector<PlacedLine>& lines) const {
    PixelBox px = PixelBoundsOf(ToPixels(), box);
    float x = static_cast<float>(px.x0);
    if (style.align == HAlign::Center) x = (px.x0 + px.x1) * 0.5f;
    if (style.align == HAlign::Right) x = static_cast<float>(px.x1);
    float wrap = style.wrap ? static_cast<float>(px.x1 - px.x0) : 0;
    PlaceTextLines(utf8, style, {x, static_cast<float>(px.y0)}, wrap,
                   static_cast<float>(px.y1 - px.y0), lines);
}

PixelBox ScaledPainter::PixelBoundsOf(const Affine2& m, const Rect& r) {
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                 m.Apply({r.x, r.yMax()})};
    float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // Clamped first so that huge coordinates still fit an int.
    auto r2i = [](float v) { return static_cast<int>(std::lround(Clamp(v, -1e7f, 1e7f))); };
    return {r2i(x0), r2i(y0), r2i(x1), r2i(y1)};
}

}  // namespace engine
