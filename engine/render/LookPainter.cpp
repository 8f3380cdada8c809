#include "engine/render/LookPainter.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "engine/render/Image.h"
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

// Edge pixels of an anti-aliased shape reach into the pixel beyond its outline's bounds.
constexpr int kEdgePixels = 1;

Rect AroundCenter(Vec2 center, float rx, float ry) {
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    return {center.x - rx, center.y - ry, 2 * rx, 2 * ry};
}

PixelBox Grown(const PixelBox& box, float by) {
    const int pixels = static_cast<int>(std::ceil(std::min(by, 1e6f))) + kEdgePixels;
    return {box.x0 - pixels, box.y0 - pixels, box.x1 + pixels, box.y1 + pixels};
}

}  // namespace

LookPainter::LookPainter(LookKey& key, float scale, Calls calls)
    : ScaledPainter(scale, kUnclipped),
      key_(key),
      eachOnItsOwn_(calls == Calls::EachOnItsOwn),
      writes_(calls != Calls::OnlyWhere) {}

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

void LookPainter::NoteBox(const PixelBox& pixels) {
    if (boxes_) boxes_->push_back(pixels.Intersect(clip()));
}

// A stroke reaches half its width beyond the outline on either side, and at least the
// half-pixel a hairline is drawn at.
void LookPainter::NoteRect(const Rect& box, float strokeWidth) {
    if (!boxes_) return;
    const float reach = strokeWidth > 0 ? std::max(strokeWidth * PixelsPerUnit() * 0.5f, 0.5f) : 0;
    NoteBox(Grown(PixelBoundsOf(ToPixels(), box), reach));
}

// A ring is worked out from the curve, whose pixels may reach a little past a flat ellipse's
// own box; one flat to nothing is drawn as a line there and back.
void LookPainter::NoteRing(Vec2 center, float rx, float ry, float width) {
    if (!boxes_) return;
    const Affine2 unitToPixels = ToPixels() * Affine2{rx, 0, 0, ry, center.x, center.y};
    if (std::fabs(unitToPixels.Determinant()) < 1e-12f) {
        NoteRect(AroundCenter(center, rx, ry), width);
        return;
    }
    const float half = std::max(width * PixelsPerUnit() * 0.5f, 0.5f);
    NoteBox(Grown(Coverage::RingBox(unitToPixels, half), 0));
}

void LookPainter::NotePoints(std::span<const Vec2> points, float strokeWidth) {
    if (!boxes_) return;
    if (points.empty()) {
        NoteBox({});
        return;
    }
    const Affine2 m = ToPixels();
    Vec2 lo = m.Apply(points[0]), hi = lo;
    for (Vec2 p : points) {
        const Vec2 q = m.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    auto whole = [](float v) { return static_cast<int>(std::floor(Clamp(v, -1e7f, 1e7f))); };
    const float reach = strokeWidth > 0 ? std::max(strokeWidth * PixelsPerUnit() * 0.5f, 0.5f) : 0;
    NoteBox(Grown({whole(lo.x), whole(lo.y), whole(hi.x) + 1, whole(hi.y) + 1}, reach));
}

PixelBox LookPainter::BoxOf(const Sprite& sprite, const SpritePlacement& place) {
    if (sprite.width <= 0 || sprite.height <= 0) return {};
    if (place.upright) return place.box;
    const Rect image{0, 0, static_cast<float>(sprite.width), static_cast<float>(sprite.height)};
    return Grown(PixelBoundsOf(place.imageToPixels, image), 0);
}

void LookPainter::NoteText() {
    PixelBox box{};
    for (const PlacedLine& line : textLines_) {
        const PixelBox lineBox{line.x, line.y, line.x + line.image->width(),
                               line.y + line.image->height()};
        box = box.Union(lineBox);
    }
    NoteBox(box);
}

void LookPainter::Record(Call call, std::initializer_list<float> values, Color color) {
    if (!writes_) return;
    Begin(call);
    AddPlacement();
    for (float v : values) key_.AddFloat(v);
    key_.AddColor(color);
    key_.EndPart();
}

void LookPainter::AddRect(const Rect& box) {
    for (float v : {box.x, box.y, box.w, box.h}) key_.AddFloat(v);
}

void AddTextStyle(LookKey& key, const TextStyle& style) {
    key.AddFloat(style.size);
    key.AddColor(style.color);
    key.AddWord(static_cast<std::uint64_t>(style.align) << 8 |
                static_cast<std::uint64_t>(style.verticalAlign) << 4 |
                static_cast<std::uint64_t>(style.bold) << 1 |
                static_cast<std::uint64_t>(style.wrap));
}

// Each renderable starts in a space of its own, and its description starts afresh there.
void LookPainter::SetSpace(Space space) {
    if (writes_) {
        Begin(Call::SetSpace);
        key_.AddWord(static_cast<std::uint64_t>(space));
    }
    ScaledPainter::SetSpace(space);
    placement_.reset();
}

void LookPainter::PushClip(const Rect& box) {
    if (writes_) {
        Begin(Call::PushClip);
        AddPlacement();
        AddRect(box);
    }
    ScaledPainter::PushClip(box);
}

void LookPainter::PopClip() {
    if (writes_) Begin(Call::PopClip);
    ScaledPainter::PopClip();
}

void LookPainter::FillPolygon(std::span<const Vec2> points, Color color) {
    NotePoints(points);
    if (!writes_) return;
    Begin(Call::FillPolygon);
    AddPlacement();
    key_.AddColor(color);
    key_.AddWord(points.size());
    for (Vec2 p : points) key_.AddVec2(p);
    key_.EndPart();
}

void LookPainter::StrokePolyline(std::span<const Vec2> points, float width, Color color,
                                 bool closed) {
    NotePoints(points, width);
    if (!writes_) return;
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
    NoteRect(box);
    if (!writes_) return;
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
    const SpritePlacement place = PlaceSprite(sprite, localToSpace);
    const Affine2& m = place.imageToPixels;
    if (boxes_) NoteBox(BoxOf(sprite, place));
    if (!writes_) return;
    Begin(Call::DrawSprite);
    key_.AddWord(sprite.serial());
    key_.AddWord(static_cast<std::uint64_t>(sprite.width) << 32 |
                 static_cast<std::uint32_t>(sprite.height));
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
    if (boxes_) {
        PlaceText(utf8, style, anchor, textLines_);
        NoteText();
    }
    if (!writes_) return;
    Begin(Call::DrawTextAt);
    AddPlacement();
    key_.AddText(utf8);
    AddTextStyle(key_, style);
    key_.AddVec2(anchor);
    key_.EndPart();
}

void LookPainter::DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    if (boxes_) {
        PlaceText(utf8, style, box, textLines_);
        NoteText();
    }
    if (!writes_) return;
    Begin(Call::DrawTextIn);
    AddPlacement();
    key_.AddText(utf8);
    AddTextStyle(key_, style);
    AddRect(box);
    key_.EndPart();
}

void LookPainter::FillRect(const Rect& box, Color color) {
    Record(Call::FillRect, {box.x, box.y, box.w, box.h}, color);
    NoteRect(box);
}

void LookPainter::FillRoundedRect(const Rect& box, float radius, Color color) {
    Record(Call::FillRoundedRect, {box.x, box.y, box.w, box.h, radius}, color);
    NoteRect(box);
}

void LookPainter::StrokeRect(const Rect& box, float radius, float width, Color color) {
    Record(Call::StrokeRect, {box.x, box.y, box.w, box.h, radius, width}, color);
    NoteRect(box, width);
}

void LookPainter::FillCircle(Vec2 center, float radius, Color color) {
    Record(Call::FillCircle, {center.x, center.y, radius}, color);
    NoteRect(AroundCenter(center, radius, radius));
}

void LookPainter::StrokeCircle(Vec2 center, float radius, float width, Color color) {
    Record(Call::StrokeCircle, {center.x, center.y, radius, width}, color);
    NoteRing(center, radius, radius, width);
}

void LookPainter::FillEllipse(Vec2 center, float rx, float ry, Color color) {
    Record(Call::FillEllipse, {center.x, center.y, rx, ry}, color);
    NoteRect(AroundCenter(center, rx, ry));
}

void LookPainter::StrokeEllipse(Vec2 center, float rx, float ry, float width, Color color) {
    Record(Call::StrokeEllipse, {center.x, center.y, rx, ry, width}, color);
    NoteRing(center, rx, ry, width);
}

}  // namespace engine
