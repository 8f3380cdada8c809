#pragma once

#include <cstddef>
#include <limits>

#include "engine/render/Painter.h"

namespace engine {

// Passes on to another painter only the drawing calls numbered `first` up to `end` (counted
// from 0 in the order they are made, as a LookPainter counts them), and every change of space,
// transform and clip. A renderable drawn through it twice, once up to a call and once from
// it, leaves the same pixels as drawn once whole: the still back keeps the first part of a
// canvas whose later widgets move.
class CallRangePainter : public Painter {
public:
    // An `end` past any renderable's last call.
    static constexpr std::size_t kEveryCall = std::numeric_limits<std::size_t>::max();

    CallRangePainter(Painter& out, std::size_t first, std::size_t end)
        : out_(out), first_(first), end_(end) {}

    Space space() const override { return out_.space(); }
    void SetSpace(Space space) override { out_.SetSpace(space); }
    const Affine2& transform() const override { return out_.transform(); }
    void SetTransform(const Affine2& localToSpace) override { out_.SetTransform(localToSpace); }
    float PixelsPerUnit() const override { return out_.PixelsPerUnit(); }
    void PushClip(const Rect& box) override { out_.PushClip(box); }
    void PopClip() override { out_.PopClip(); }
    TextMetrics MeasureText(std::string_view utf8, float size, bool bold,
                            float wrapWidth = 0) const override {
        return out_.MeasureText(utf8, size, bold, wrapWidth);
    }

    void FillPolygon(std::span<const Vec2> points, Color color) override;
    void StrokePolyline(std::span<const Vec2> points, float width, Color color,
                        bool closed) override;
    void DrawGradient(const Rect& box, Color from, Color to, GradientDirection direction) override;
    void DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color tint) override;
    void DrawText(std::string_view utf8, const TextStyle& style, Vec2 anchor) override;
    void DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) override;
    void FillRect(const Rect& box, Color color) override;
    void FillRoundedRect(const Rect& box, float radius, Color color) override;
    void StrokeRect(const Rect& box, float radius, float width, Color color) override;
    void FillCircle(Vec2 center, float radius, Color color) override;
    void StrokeCircle(Vec2 center, float radius, float width, Color color) override;
    void FillEllipse(Vec2 center, float rx, float ry, Color color) override;
    void StrokeEllipse(Vec2 center, float rx, float ry, float width, Color color) override;

private:
    // Counts one drawing call; whether it is one to pass on.
    bool Passes() {
        const std::size_t call = next_++;
        return call >= first_ && call < end_;
    }

    Painter& out_;
    std::size_t first_, end_;
    std::size_t next_ = 0;
};

}  // namespace engine
