/*
 * Each drawing call takes the next number from one running count and reaches the wrapped painter
 * only if that number lies in the range. Dropped calls are counted too, so two painters whose
 * ranges meet split the same sequence without gap or overlap. The count never goes back to 0, so
 * each pass over a renderable needs a new painter.
 */
#include "engine/render/CallRangePainter.h"

namespace engine {

void CallRangePainter::FillPolygon(std::span<const Vec2> points, Color color) {
    if (Passes()) out_.FillPolygon(points, color);
}

// With a range of 2 up to 4, calls 0 and 1 are dropped, 2 and 3 go on, and 4 is dropped.
void CallRangePainter::StrokePolyline(std::span<const Vec2> points, float width, Color color,
                                      bool closed) {
    if (Passes()) out_.StrokePolyline(points, width, color, closed);
}

void CallRangePainter::DrawGradient(const Rect& box, Color from, Color to,
                                    GradientDirection direction) {
    if (Passes()) out_.DrawGradient(box, from, to, direction);
}

void CallRangePainter::DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color tint) {
    if (Passes()) out_.DrawSprite(sprite, localToSpace, tint);
}

void CallRangePainter::DrawText(std::string_view utf8, const TextStyle& style, Vec2 anchor) {
    if (Passes()) out_.DrawText(utf8, style, anchor);
}

void CallRangePainter::DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    if (Passes()) out_.DrawText(utf8, style, box);
}

void CallRangePainter::FillRect(const Rect& box, Color color) {
    if (Passes()) out_.FillRect(box, color);
}

void CallRangePainter::FillRoundedRect(const Rect& box, float radius, Color color) {
    if (Passes()) out_.FillRoundedRect(box, radius, color);
}

void CallRangePainter::StrokeRect(const Rect& box, float radius, float width, Color color) {
    if (Passes()) out_.StrokeRect(box, radius, width, color);
}

void CallRangePainter::FillCircle(Vec2 center, float radius, Color color) {
    if (Passes()) out_.FillCircle(center, radius, color);
}

void CallRangePainter::StrokeCircle(Vec2 center, float radius, float width, Color color) {
    if (Passes()) out_.StrokeCircle(center, radius, width, color);
}

void CallRangePainter::FillEllipse(Vec2 center, float rx, float ry, Color color) {
    if (Passes()) out_.FillEllipse(center, rx, ry, color);
}

// The number is used up before the arguments are looked at, so even a clear ellipse moves the
// count on.
void CallRangePainter::StrokeEllipse(Vec2 center, float rx, float ry, float width, Color color) {
    if (Passes()) out_.StrokeEllipse(center, rx, ry, width, color);
}

}  // namespace engine
