#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AlphaMask.h"
#include "engine/render/Coverage.h"
#include "engine/render/Painter.h"

namespace engine {

class Image;
class Sprite;

// What a painter knows of its target without touching a pixel: the reference screen scaled to
// the target's size, the world seen through the camera, and the current transform. Every
// painter that stands for a target shares it, so a Draw that asks its painter about its space
// or measures its text gets the same answers whether it is drawn or only described.
class ScaledPainter : public Painter {
public:
    // `scale`: target pixels per reference-screen pixel; `outermostClip`: what nothing clips
    // more than, in target pixels.
    ScaledPainter(float scale, const PixelBox& outermostClip);

    // World -> reference-screen pixels (the camera). Identity until set.
    void SetWorldToScreen(const Affine2& worldToScreen);

    Space space() const override { return space_; }
    void SetSpace(Space space) override;
    const Affine2& transform() const override { return transform_; }
    void SetTransform(const Affine2& localToSpace) override;
    float PixelsPerUnit() const override;
    void PushClip(const Rect& box) override;
    void PopClip() override;
    TextMetrics MeasureText(std::string_view utf8, float size, bool bold,
                            float wrapWidth = 0) const override;

    // Where a sprite drawn now lands on the target. Upright sprites land on whole pixels, so
    // tiles side by side meet without seams: `box` says which.
    struct SpritePlacement {
        Affine2 imageToPixels;  // the sprite's image (rows running down) -> target pixels
        bool upright = false;
        PixelBox box;  // upright only
    };
    SpritePlacement PlaceSprite(const Sprite& sprite, const Affine2& localToSpace) const;
    // The current space and transform -> target pixels.
    Affine2 ToPixels() const { return spaceToPixels_ * transform_; }

    // One line of a text drawn now: its rendered glyphs (white, premultiplied) and the target
    // pixel its upper-left corner lands on.
    struct PlacedLine {
        const AlphaMask* image;
        int x, y;
    };
    // Where the lines of a text drawn now land, replacing what `lines` held.
    void PlaceText(std::string_view utf8, const TextStyle& style, Vec2 anchor,
                   std::vector<PlacedLine>& lines) const;
    void PlaceText(std::string_view utf8, const TextStyle& style, const Rect& box,
                   std::vector<PlacedLine>& lines) const;

    // Nothing outside these target pixels is drawn until the matching PopClip.
    void PushClipPixels(const PixelBox& box);
    // Where drawing may reach now, in target pixels.
    const PixelBox& clip() const { return clips_.back(); }

protected:
    // Below this a matrix's shear or rotation part counts as none.
    static constexpr float kAxisEpsilon = 1e-5f;
    // The whole pixels nearest to the corners of the box under the matrix.
    static PixelBox PixelBoundsOf(const Affine2& m, const Rect& r);

private:
    void UpdateSpaceMatrix();
    void PlaceTextLines(std::string_view utf8, const TextStyle& style, Vec2 anchorPixels,
                        float wrapPixels, float boxHeightPixels,
                        std::vector<PlacedLine>& lines) const;

    float scale_;
    Space space_ = Space::Screen;
    Affine2 worldToScreen_;
    Affine2 spaceToPixels_;
    Affine2 transform_;
    std::vector<PixelBox> clips_;
};

}  // namespace engine
