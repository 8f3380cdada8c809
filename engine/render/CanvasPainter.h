#pragma once

#include <vector>

#include "engine/render/Coverage.h"
#include "engine/render/Image.h"
#include "engine/render/RunImage.h"
#include "engine/render/ScaledPainter.h"
#include "engine/render/ShapeMemory.h"
#include "engine/render/SpanImage.h"
#include "engine/render/StrokeOutline.h"

namespace engine {

// A colour premultiplied by its alpha, channels 0..255.
struct Premul {
    float r, g, b, a;
};

// Our own anti-aliased rasteriser into an Image, the same for every backend so that the
// window, the software fallback and screenshots all show the same pixels.
class CanvasPainter : public ScaledPainter {
public:
    // `scale`: target pixels per reference-screen pixel.
    CanvasPainter(Image& target, float scale);

    void Clear(Color color);
    // From now on every box of pixels the painter changes is added to `boxes` (none: stop).
    void RecordChangesInto(std::vector<PixelBox>* boxes) { changes_ = boxes; }
    // Screen-space shapes take their coverage from `memory` (none: always work it out).
    void KeepScreenShapesIn(ShapeMemory* memory) { shapes_ = memory; }

    void FillPolygon(std::span<const Vec2> points, Color color) override;
    void StrokePolyline(std::span<const Vec2> points, float width, Color color,
                        bool closed) override;
    void DrawGradient(const Rect& box, Color from, Color to, GradientDirection direction) override;
    void DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color tint) override;
    void DrawText(std::string_view utf8, const TextStyle& style, Vec2 anchor) override;
    void DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) override;
    void FillRect(const Rect& box, Color color) override;
    void StrokeEllipse(Vec2 center, float rx, float ry, float width, Color color) override;
    // Lays a finished picture (premultiplied, drawn over transparent at this target's size)
    // over the target: the same pixels as drawing what it was drawn from, up to rounding.
    void DrawLayer(const SpanImage& layer);

private:
    // Solid colour, or a linear gradient along a pixel-space axis.
    struct Paint {
        Color from, to;
        Vec2 origin, axis;  // t = dot(p - origin, axis) / |axis|^2
        bool gradient = false;
    };

    void Changed(const PixelBox& box) {
        if (changes_) changes_->push_back(box);
    }
    void FillPixels(std::span<const Vec2> pixelPoints, const Paint& paint);
    float StrokeHalfWidth(float width, Color& color) const;
    // The coverage `make(coverage)` works out, or the one kept for the shape `describe(key)`
    // names (its kind and inputs; the clip is added here). Only screen shapes are kept, so
    // only they are described.
    template <typename Describe, typename Make>
    const Coverage& ShapeCoverage(Describe describe, Make make);
    void BlendCoverage(const Coverage& coverage, const Paint& paint);
    // blend(pixel, x, y, coverage) for every pixel of `coverage` worth blending.
    template <typename Blend>
    void EachCoveredPixel(const Coverage& coverage, Blend blend);
    bool FillAxisAligned(const Rect& box, const Paint& paint);
    void BlitImage(const Image& image, int x0, int y0, bool flipX, bool flipY, Color tint);
    void BlitRuns(const RunImage& image, int x0, int y0, bool flipX, bool flipY, Color tint);
    void BlitMask(const AlphaMask& mask, int x0, int y0, Color tint);
    void DrawImageAffine(const Image& image, const Affine2& imageToPixels, Color tint);

    Image& target_;
    std::vector<PixelBox>* changes_ = nullptr;
    Coverage coverage_;
    ShapeMemory* shapes_ = nullptr;
    ShapeMemory::Key shapeKey_;
    StrokeOutline outline_;
    std::vector<Vec2> scratch_;
    std::vector<Premul> columnColors_;
    std::vector<float> columnCover_;
    std::vector<PlacedLine> textLines_;
};

}  // namespace engine
