#include "engine/render/LookPainter.h"

#include <initializer_list>

#include "engine/render/Sprite.h"

namespace engine {

// Which call a stretch of the key is, so that two different calls can never read alike.
enum class LookPainter::Call : std::uint64_t {
    SetSpace,
    SetTransform,
    PushClip,
    PopClip,
    FillPolygon,
    StrokePolyline,
    DrawGradient,
    DrawSprite,
    DrawTextAt,
    DrawTextIn,
    FillRect,
    FillRoundedRect,
    StrokeRect,
    FillCircle,
    StrokeCircle,
    FillEllipse,
    StrokeEllipse,
};

void LookPainter::Begin(Call call) {
    key_.AddWord(static_cast<std::uint64_t>(call));
}

void LookPainter::Record(Call call, std::initializer_list<float> values, Color color) {
    Begin(call);
    for (float v : values) key_.AddFloat(v);
    key_.AddColor(color);
    key_.EndPart();
}

void LookPainter::AddRect(const Rect& box) {
    for (float v : {box.x, box.y, box.w, box.h}) key_.AddFloat(v);
}

void LookPainter::AddStyle(const TextStyle& style) {
    key_.AddFloat(style.size);
    key_.AddColor(style.color);
    key_.AddWord(static_cast<std::uint64_t>(style.align) << 8 |
                 static_cast<std::uint64_t>(style.verticalAlign) << 4 |
                 static_cast<std::uint64_t>(style.bold) << 1 |
                 static_cast<std::uint64_t>(style.wrap));
}

void LookPainter::SetSpace(Space space) {
    Begin(Call::SetSpace);
    key_.AddWord(static_cast<std::uint64_t>(space));
    ScaledPainter::SetSpace(space);
}

void LookPainter::SetTransform(const Affine2& localToSpace) {
    Begin(Call::SetTransform);
    key_.AddMatrix(localToSpace);
    ScaledPainter::SetTransform(localToSpace);
}

void LookPainter::PushClip(const Rect& box) {
    Begin(Call::PushClip);
    AddRect(box);
}

void LookPainter::PopClip() {
    Begin(Call::PopClip);
}

void LookPainter::FillPolygon(std::span<const Vec2> points, Color color) {
    Begin(Call::FillPolygon);
    key_.AddColor(color);
    key_.AddWord(points.size());
    for (Vec2 p : points) key_.AddVec2(p);
    key_.EndPart();
}

void LookPainter::StrokePolyline(std::span<const Vec2> points, float width, Color color,
                                 bool closed) {
    Begin(Call::StrokePolyline);
    key_.AddFloat(width);
    key_.AddColor(color);
    key_.AddWord(closed ? 1 : 0);
    key_.AddWord(points.size());
    for (Vec2 p : points) key_.AddVec2(p);
    key_.EndPart();
}

void LookPainter::DrawGradient(const Rect& box, Color from, Color to, GradientDirection direction) {
    Begin(Call::DrawGradient);
    AddRect(box);
    key_.AddColor(from);
    key_.AddColor(to);
    key_.AddWord(static_cast<std::uint64_t>(direction));
    key_.EndPart();
}

// A sprite's pixels never change once it is made; where it sits under the matrix depends on
// its size and pivot, which are plain fields.
void LookPainter::DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color tint) {
    Begin(Call::DrawSprite);
    key_.AddWord(sprite.serial());
    key_.AddWord(static_cast<std::uint64_t>(sprite.width) << 32 |
                 static_cast<std::uint32_t>(sprite.height));
    key_.AddFloat(sprite.pixelsPerUnit);
    key_.AddVec2(sprite.pivot);
    key_.AddMatrix(localToSpace);
    key_.AddColor(tint);
    key_.EndPart();
}

void LookPainter::DrawText(std::string_view utf8, const TextStyle& style, Vec2 anchor) {
    Begin(Call::DrawTextAt);
    key_.AddText(utf8);
    AddStyle(style);
    key_.AddVec2(anchor);
    key_.EndPart();
}

void LookPainter::DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    Begin(Call::DrawTextIn);
    key_.AddText(utf8);
    AddStyle(style);
    AddRect(box);
    key_.EndPart();
}

void LookPainter::FillRect(const Rect& box, Color color) {
    Record(Call::FillRect, {box.x, box.y, box.w, box.h}, color);
}

void LookPainter::FillRoundedRect(const Rect& box, float radius, Color color) {
    Record(Call::FillRoundedRect, {box.x, box.y, box.w, box.h, radius}, color);
}

void LookPainter::StrokeRect(const Rect& box, float radius, float width, Color color) {
    Record(Call::StrokeRect, {box.x, box.y, box.w, box.h, radius, width}, color);
}

void LookPainter::FillCircle(Vec2 center, float radius, Color color) {
    Record(Call::FillCircle, {center.x, center.y, radius}, color);
}

void LookPainter::StrokeCircle(Vec2 center, float radius, float width, Color color) {
    Record(Call::StrokeCircle, {center.x, center.y, radius, width}, color);
}

void LookPainter::FillEllipse(Vec2 center, float rx, float ry, Color color) {
    Record(Call::FillEllipse, {center.x, center.y, rx, ry}, color);
}

void LookPainter::StrokeEllipse(Vec2 center, float rx, float ry, float width, Color color) {
    Record(Call::StrokeEllipse, {center.x, center.y, rx, ry, width}, color);
}

}  // namespace engine
