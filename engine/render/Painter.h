#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite;

// The game is laid out for this screen; bigger or smaller windows scale it (letterboxed).
inline constexpr int kReferenceWidth = 1280;
inline constexpr int kReferenceHeight = 720;

// Where the coordinates handed to a Painter live.
enum class Space {
    World,   // world units, y up, seen through the main camera
    Screen,  // pixels of the 1280x720 reference screen, origin upper-left, y down
};

// An axis-aligned box. (x, y) is the corner with the smallest coordinates: lower-left in the
// world (y up), upper-left on the screen (y down).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float xMax() const { return x + w; }
    constexpr float yMax() const { return y + h; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
    }
    constexpr bool operator==(const Rect&) const = default;
};

enum class GradientDirection {
    Vertical,    // `from` along the top edge, `to` along the bottom edge
    Horizontal,  // `from` along the left edge, `to` along the right edge
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    // Font size in units of the current space: reference pixels on the screen, world units in
    // the world. Glyphs are rendered at the real pixel size, so text stays crisp when scaled.
    float size = 24.0f;
    bool bold = false;
    Color color = Color::White();
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    // Boxed text only: break lines at spaces to fit the box width.
    bool wrap = false;
};

// In units of the current space.
struct TextMetrics {
    float width = 0;
    float height = 0;      // all lines
    float lineHeight = 0;  // distance between two baselines
};

// What every drawing goes through: the render backends implement it, and the animation
// figures, tiles, sprites and UI widgets draw with it. Edges are anti-aliased.
//
// Everything given to a Painter is in its current space and then goes through its current
// transform (local -> space). Widths and radii scale with the transform. Text is never rotated
// or mirrored: only its anchor goes through the transform.
class Painter {
public:
    virtual ~Painter() = default;

    virtual Space space() const = 0;
    // Switching space resets the transform to identity.
    virtual void SetSpace(Space space) = 0;
    virtual const Affine2& transform() const = 0;
    virtual void SetTransform(const Affine2& localToSpace) = 0;
    // Output pixels per unit of the current space under the current transform (for how finely
    // curves are flattened, and for hairlines).
    virtual float PixelsPerUnit() const = 0;

    // Nothing outside the box is drawn until the matching PopClip. The box is in the current
    // space and transform (its bounding box when rotated) and nests inside earlier clips.
    virtual void PushClip(const Rect& box) = 0;
    virtual void PopClip() = 0;

    // Any simple or concave polygon (non-zero winding).
    virtual void FillPolygon(std::span<const Vec2> points, Color color) = 0;
    // Round caps and round joins; `closed` joins the last point back to the first.
    virtual void StrokePolyline(std::span<const Vec2> points, float width, Color color,
                                bool closed) = 0;
    virtual void DrawGradient(const Rect& box, Color from, Color to,
                              GradientDirection direction) = 0;
    // `localToSpace` places the sprite's own space (world units, pivot at the origin, y up) in
    // the current space, on top of the current transform. The tint multiplies every pixel.
    virtual void DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color tint) = 0;
    // One line (or several, split at '\n') aligned on the anchor point: the horizontal
    // alignment picks which side of the text sits on the anchor, the vertical one which of its
    // top, middle or bottom.
    virtual void DrawText(std::string_view utf8, const TextStyle& style, Vec2 anchor) = 0;
    // Aligned inside the box, wrapped to its width when the style asks.
    virtual void DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) = 0;
    // `wrapWidth` 0 means no wrapping.
    virtual TextMetrics MeasureText(std::string_view utf8, float size, bool bold,
                                    float wrapWidth = 0) const = 0;

    // Built on the primitives above; backends may draw them faster.
    virtual void FillRect(const Rect& box, Color color);
    virtual void FillRoundedRect(const Rect& box, float radius, Color color);
    // The outline is centred on the box edge.
    virtual void StrokeRect(const Rect& box, float radius, float width, Color color);
    virtual void FillCircle(Vec2 center, float radius, Color color);
    virtual void StrokeCircle(Vec2 center, float radius, float width, Color color);
    virtual void FillEllipse(Vec2 center, float rx, float ry, Color color);
    virtual void StrokeEllipse(Vec2 center, float rx, float ry, float width, Color color);

    // Where one of the things a renderable draws (a widget of a canvas) ends and the next one
    // begins, and whether the next one's looks come round again (a figure going through the
    // poses of a loop). Draws nothing: a painter that keeps pictures of runs of calls keeps
    // those of separate things apart, so each can be found again on its own.
    virtual void BeginGroup(bool looksComeRound) { (void)looksComeRound; }

private:
    std::vector<Vec2> curve_;  // the last curve's points, its memory kept for the next
};

}  // namespace engine
