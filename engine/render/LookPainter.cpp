#include "engine/render/LookPainter.h"

#include <initializer_list>

#include "engine/render/Sprite.h"

namespace engine {

// Which call a stretch of the key is, so that two different calls can never read alike.
enum class LookPainter::Call : std::uint64_t {
    SetSpace,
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

namespace {

// No clip yet: more than any target.
constexpr PixelBox kUnclipped{-(1 << 24), -(1 << 24), 1 << 24, 1 << 24};

}  // namespace

LookPainter::LookPainter(LookKey& key, float scale, Calls calls)
    : ScaledPainter(scale, kUnclipped), key_(key), eachOnItsOwn_(calls == Calls::EachOnItsOwn) {}

void LookPainter::Begin(Call call) {
    key_.AddWord(static_cast<std::uint64_t>(call));
}

// Drawing calls are written down with where they land in target pixels, not with the camera
// and transforms that lead there: a backdrop that rides along with the camera keeps its look
// while the camera glides. The matrix is written again only when it differs from the one last
// written for this renderable.
void LookPainter::AddPlacement() {
    const Affine2 now = ToPixels();
    if (eachOnItsOwn_) {
        key_.AddWord(1);
        key_.AddMatrix(now);
        AddClip();
        return;
    }
    if (placement_ == now) {
        key_.AddWord(0);
        return;
    }
    key_.AddWord(1);
    key_.AddMatrix(now);
    placement_ = now;
}

void LookPainter::AddClip() {
    const PixelBox& now = clip();
    for (int v : {now.x0, now.y0, now.x1, now.y1}) key_.AddWord(static_cast<std::uint32_t>(v));
}

void LookPainter::Record(Call call, std::initializer_list<float> values, Color color) {
    Begin(call);
    AddPlacement();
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

// Each renderable starts in a space of its own, and its description starts afresh there.
void LookPainter::SetSpace(Space space) {
    Begin(Call::SetSpace);
    key_.AddWord(static_cast<std::uint64_t>(space));
    ScaledPainter::SetSpace(space);
    placement_.reset();
}

void LookPainter::PushClip(const Rect& box) {
    Begin(Call::PushClip);
    AddPlacement();
    AddRect(box);
    ScaledPainter::PushClip(box);
}

void LookPainter::PopClip() {
    Begin(Call::PopClip);
    ScaledPainter::PopClip();
}

void LookPainter::FillPolygon(std::span<const Vec2> points, Color color) {
    Begin(Call::FillPolygon);
    AddPlacement();
    key_.AddColor(color);
    key_.AddWord(points.size());
    for (Vec2 p : points) key_.AddVec2(p);
    key_.EndPart();
}

void LookPainter::StrokePolyline(std::span<const Vec2> points, float width, Color color,
                                 bool closed) {
    Begin(Call::StrokePolyline);
    AddPlacement();
    key_.AddFloat(width);
    key_.AddColor(color);
    key_.AddWord(closed ? 1 : 0);
    key_.AddWord(points.size());
    for (Vec2 p : points) key_.AddVec2(p);
    key_.EndPart();
}

void LookPainter::DrawGradient(const Rect& box, Color from, Color to, GradientDirection direction) {
    Begin(Call::DrawGradient);
    AddPlacement();
    AddRect(box);
    key_.AddColor(from);
    key_.AddColor(to);
    key_.AddWord(static_cast<std::uint64_t>(direction));
    key_.EndPart();
}

// A sprite's pixels never change once it is made. An upright one is drawn at its size on whole
// pixels, so the box and its flips say all of where; any other by its whole matrix.
void LookPainter::DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color tint) {
    Begin(Call::DrawSprite);
    key_.AddWord(sprite.serial());
    key_.AddWord(static_cast<std::uint64_t>(sprite.width) << 32 |
                 static_cast<std::uint32_t>(sprite.height));
    const SpritePlacement place = PlaceSprite(sprite, localToSpace);
    const Affine2& m = place.imageToPixels;
    if (place.upright) {
        const PixelBox& b = place.box;
        key_.AddWord(static_cast<std::uint64_t>(m.a < 0) << 1 |
                     static_cast<std::uint64_t>(m.d < 0));
        for (int v : {b.x0, b.y0, b.x1, b.y1}) key_.AddWord(static_cast<std::uint32_t>(v));
    } else {
        key_.AddWord(4);
        key_.AddMatrix(m);
    }
    key_.AddColor(tint);
    if (eachOnItsOwn_) AddClip();
    key_.EndPart();
}

void LookPainter::DrawText(std::string_view utf8, const TextStyle& style, Vec2 anchor) {
    Begin(Call::DrawTextAt);
    AddPlacement();
    key_.AddText(utf8);
    AddStyle(style);
    key_.AddVec2(anchor);
    key_.EndPart();
}

void LookPainter::DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    Begin(Call::DrawTextIn);
    AddPlacement();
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
