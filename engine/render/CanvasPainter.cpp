#include "engine/render/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Coverage sums of a pixel well inside a shape miss 1 by float rounding; within half a step
// of a byte they are full, and take the packed path that is many times cheaper.
constexpr float kFullCoverage = 1.0f - 1.0f / 512.0f;
// Less than this much of a pixel leaves it as it was.
constexpr float kNoCoverage = 1.0f / 512.0f;

Premul ToPremul(Color c) {
    float a = Clamp(c.a, 0, 1) * 255.0f;
    return {Clamp(c.r, 0, 1) * a, Clamp(c.g, 0, 1) * a, Clamp(c.b, 0, 1) * a, a};
}

Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The blend of a partly covered pixel, the rasteriser's most frequent step. With SSE2 its four
// channels are worked out side by side (in memory order: blue, green, red, alpha) by the same
// arithmetic as the plain form below, so both give the same pixels.
inline std::uint32_t Over(std::uint32_t d, const Premul& s, float coverage) {
    float sa = s.a * coverage;
    float inv = 1.0f - sa * (1.0f / 255.0f);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(d));
    const __m128 below = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
    const __m128 source = _mm_set_ps(s.a, s.r, s.g, s.b);
    const __m128 blended = _mm_add_ps(
        _mm_add_ps(_mm_mul_ps(source, _mm_set1_ps(coverage)), _mm_mul_ps(below, _mm_set1_ps(inv))),
        _mm_set1_ps(0.5f));
    const __m128i channels = _mm_cvttps_epi32(blended);
    const __m128i halves = _mm_packs_epi32(channels, channels);
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(halves, halves)));
#else
    float r = s.r * coverage + static_cast<float>((d >> 16) & 255) * inv;
    float g = s.g * coverage + static_cast<float>((d >> 8) & 255) * inv;
    float b = s.b * coverage + static_cast<float>(d & 255) * inv;
    float a = sa + static_cast<float>(d >> 24) * inv;
    return static_cast<std::uint32_t>(a + 0.5f) << 24 | static_cast<std::uint32_t>(r + 0.5f) << 16 |
           static_cast<std::uint32_t>(g + 0.5f) << 8 | static_cast<std::uint32_t>(b + 0.5f);
#endif
}

// A premultiplied source pixel over the destination, both packed. Two channels are scaled in
// one multiply (each in its own 16 bits, which no product overflows), rounded as v * inv / 255.
// `d` with every channel scaled by inv / 255, rounded.
inline std::uint32_t ScaledPacked(std::uint32_t d, std::uint32_t inv) {
    auto mul2 = [inv](std::uint32_t pair) {
        std::uint32_t t = pair * inv + 0x00800080u;
        return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    };
    const std::uint32_t rb = mul2(d & 0x00ff00ffu), ag = mul2((d >> 8) & 0x00ff00ffu);
    return ag << 8 | rb;
}

inline std::uint32_t OverPacked(std::uint32_t d, std::uint32_t s) {
    std::uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    return s + ScaledPacked(d, 255 - sa);
}

// OverPacked for a run of pixels under one colour: the same weights for every pixel and no
// branch inside, so the compiler blends several pixels at a time (the insides of the UI's
// large translucent panels).
void OverPackedRun(std::uint32_t* out, std::uint32_t* end, std::uint32_t s) {
    const std::uint32_t sa = s >> 24;
    if (sa == 255) {
        std::fill(out, end, s);
    } else if (sa != 0) {
        const std::uint32_t inv = 255 - sa;
        for (; out != end; ++out) *out = s + ScaledPacked(*out, inv);
    }
}

inline std::uint32_t Tinted(std::uint32_t p, const Color& tint) {
    auto ch = [](std::uint32_t v, float m) {
        return static_cast<std::uint32_t>(static_cast<float>(v) * m + 0.5f);
    };
    float a = Clamp(tint.a, 0, 1);
    return ch(p >> 24, a) << 24 | ch((p >> 16) & 255, tint.r * a) << 16 |
           ch((p >> 8) & 255, tint.g * a) << 8 | ch(p & 255, tint.b * a);
}

bool IsWhite(const Color& c) {
    return c.r >= 1 && c.g >= 1 && c.b >= 1 && c.a >= 1;
}

}  // namespace

CanvasPainter::CanvasPainter(Image& target, float scale)
    : ScaledPainter(scale, {0, 0, target.width(), target.height()}), target_(target) {}

void CanvasPainter::Clear(Color color) {
    target_.Fill(Image::Pack(color));
    Changed({0, 0, target_.width(), target_.height()});
}

namespace {

// Which kind of shape a kept coverage is, so an outline never passes for a ring.
enum class ShapeKind : std::uint32_t { Polygon, Stroke, Ring };

}  // namespace

template <typename Describe, typename Make>
const Coverage& CanvasPainter::ShapeCoverage(Describe describe, Make make) {
    if (!shapes_ || space() != Space::Screen) {
        make(coverage_);
        return coverage_;
    }
    shapeKey_.Clear();
    describe(shapeKey_);
    shapeKey_.AddBox(clip());
    return shapes_->Find(shapeKey_, coverage_, make);
}

template <typename Blend>
void CanvasPainter::EachCoveredPixel(const Coverage& coverage, Blend blend) {
    const int boxX0 = coverage.box().x0;
    EachCoverageRow(coverage, [&](int y, PixelSpan span, auto cover) {
        std::uint32_t* out = target_.row(y);
        for (int x = span.x0; x < span.x1; ++x) {
            const float c = cover.Next(x - boxX0);
            if (c > kNoCoverage) blend(out[x], x, y, c);
        }
    });
}

// The paint is copied into the blends: the pixel stores could alias it, so the compiler would
// otherwise load it again for every pixel.
void CanvasPainter::BlendCoverage(const Coverage& coverage, const Paint& paint) {
    if (coverage.box().empty()) return;
    Changed(coverage.box());
    if (paint.gradient) {
        const float axisLen2 = Vec2::Dot(paint.axis, paint.axis);
        EachCoveredPixel(
            coverage, [from = paint.from, to = paint.to, origin = paint.origin, axis = paint.axis,
                       axisLen2](std::uint32_t& pixel, int x, int y, float c) {
                Vec2 p{x + 0.5f - origin.x, y + 0.5f - origin.y};
                float t = axisLen2 > 0 ? Clamp(Vec2::Dot(p, axis) / axisLen2, 0, 1) : 0;
                pixel = Over(pixel, ToPremul(Mix(from, to, t)), c);
            });
        return;
    }
    const Premul solid = ToPremul(paint.from);
    const std::uint32_t packed = Image::Pack(paint.from);
    const bool opaque = paint.from.a >= 1.0f;
    auto fullRun = [packed, opaque](std::uint32_t* from, std::uint32_t* to) {
        if (opaque) {
            std::fill(from, to, packed);
        } else {
            OverPackedRun(from, to, packed);
        }
    };
    const int boxX0 = coverage.box().x0;
    // The target's rows are found from its first: a pixel store could stand for its fields.
    std::uint32_t* const firstRow = target_.row(0) + boxX0;
    const std::size_t pitch = static_cast<std::size_t>(target_.stride());
    EachCoverageRow(coverage, [&, solid](int y, PixelSpan span, auto cover) {
        // Walked by cell: pixel and cell share the index.
        std::uint32_t* out = firstRow + static_cast<std::size_t>(y) * pitch;
        const int end = span.x1 - boxX0;
        for (int i = span.x0 - boxX0; i < end; ++i) {
            float c = cover.Next(i);
            if (c >= kFullCoverage) {
                // A full run goes on to the first pixel that is not; over empty cells a
                // filled shape's coverage holds, so they are passed without a look.
                const int runStart = i;
                do {
                    if constexpr (decltype(cover)::summed) i = cover.LastOfEmptyRunAfter(i, end);
                    ++i;
                } while (i < end && (c = cover.Next(i)) >= kFullCoverage);
                fullRun(out + runStart, out + i);
                if (i == end) break;
            }
            if (c > kNoCoverage) {
                out[i] = Over(out[i], solid, c);
            } else {
                i = cover.LastOfEmptyRunAfter(i, end);
            }
        }
    });
}

void CanvasPainter::FillPixels(std::span<const Vec2> pixelPoints, const Paint& paint) {
    auto describe = [&](ShapeMemory::Key& key) {
        key.AddWord(static_cast<std::uint32_t>(ShapeKind::Polygon));
        key.AddPoints(pixelPoints);
    };
    BlendCoverage(ShapeCoverage(describe, [&](Coverage& c) { c.FillPolygon(pixelPoints, clip()); }),
                  paint);
}

void CanvasPainter::FillPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    Affine2 m = ToPixels();
    scratch_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) scratch_[i] = m.Apply(points[i]);
    FillPixels(scratch_, Paint{color, color, {}, {}, false});
}

// Hairlines keep a one-pixel footprint and fade instead of breaking up.
float CanvasPainter::StrokeHalfWidth(float width, Color& color) const {
    float half = width * PixelsPerUnit() * 0.5f;
    if (half < 0.5f) {
        color.a *= half * 2.0f;
        half = 0.5f;
    }
    return half;
}

void CanvasPainter::StrokePolyline(std::span<const Vec2> points, float width, Color color,
                                   bool closed) {
    if (points.empty() || width <= 0 || color.a <= 0) return;
    Affine2 m = ToPixels();
    scratch_.resize(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) scratch_[i] = m.Apply(points[i]);
    const float half = StrokeHalfWidth(width, color);
    auto describe = [&](ShapeMemory::Key& key) {
        key.AddWord(static_cast<std::uint32_t>(ShapeKind::Stroke));
        key.AddWord(closed ? 1 : 0);
        key.AddFloat(half);
        key.AddPoints(scratch_);
    };
    const Coverage& coverage = ShapeCoverage(describe, [&](Coverage& c) {
        outline_.Build(scratch_, closed, half);
        c.FillContours(outline_.points(), outline_.ends(), clip());
    });
    BlendCoverage(coverage, Paint{color, color, {}, {}, false});
}

void CanvasPainter::StrokeEllipse(Vec2 center, float rx, float ry, float width, Color color) {
    if (width <= 0 || color.a <= 0) return;
    const Affine2 unitToPixels = ToPixels() * Affine2{rx, 0, 0, ry, center.x, center.y};
    if (std::fabs(unitToPixels.Determinant()) < 1e-12f) {
        Painter::StrokeEllipse(center, rx, ry, width, color);  // flat: a line there and back
        return;
    }
    const float half = StrokeHalfWidth(width, color);
    auto describe = [&](ShapeMemory::Key& key) {
        key.AddWord(static_cast<std::uint32_t>(ShapeKind::Ring));
        for (float v : {unitToPixels.a, unitToPixels.b, unitToPixels.c, unitToPixels.d,
                        unitToPixels.tx, unitToPixels.ty, half}) {
            key.AddFloat(v);
        }
    };
    const Coverage& coverage =
        ShapeCoverage(describe, [&](Coverage& c) { c.StrokeEllipse(unitToPixels, half, clip()); });
    BlendCoverage(coverage, Paint{color, color, {}, {}, false});
}

// Axis-aligned boxes skip the polygon path: the bulk of a frame (backdrop, bars, panels).
// Upright gradients change along one axis only, so their colours are worked out once per row
// or column rather than per pixel.
bool CanvasPainter::FillAxisAligned(const Rect& box, const Paint& paint) {
    Affine2 m = ToPixels();
    if (std::fabs(m.b) > kAxisEpsilon || std::fabs(m.c) > kAxisEpsilon) return false;
    Vec2 p0 = m.Apply({box.x, box.y}), p1 = m.Apply({box.xMax(), box.yMax()});
    float fx0 = std::min(p0.x, p1.x), fx1 = std::max(p0.x, p1.x);
    float fy0 = std::min(p0.y, p1.y), fy1 = std::max(p0.y, p1.y);
    auto lo = [](float v) { return static_cast<int>(std::floor(Clamp(v, -1e7f, 1e7f))); };
    auto hi = [](float v) { return static_cast<int>(std::ceil(Clamp(v, -1e7f, 1e7f))); };
    PixelBox px = PixelBox{lo(fx0), lo(fy0), hi(fx1), hi(fy1)}.Intersect(clip());
    if (px.empty()) return true;
    Changed(px);
    float axisLen2 = Vec2::Dot(paint.axis, paint.axis);
    auto straightAt = [&](float x, float y) {
        if (!paint.gradient) return paint.from;
        Vec2 p{x - paint.origin.x, y - paint.origin.y};
        float t = axisLen2 > 0 ? Clamp(Vec2::Dot(p, paint.axis) / axisLen2, 0, 1) : 0;
        return Mix(paint.from, paint.to, t);
    };
    auto colorAt = [&](float x, float y) { return ToPremul(straightAt(x, y)); };
    auto pack = [](const Premul& c) {
        return static_cast<std::uint32_t>(c.a + 0.5f) << 24 |
               static_cast<std::uint32_t>(c.r + 0.5f) << 16 |
               static_cast<std::uint32_t>(c.g + 0.5f) << 8 | static_cast<std::uint32_t>(c.b + 0.5f);
    };
    bool perPixel =
        paint.gradient && std::fabs(paint.axis.x) > 1e-4f && std::fabs(paint.axis.y) > 1e-4f;
    bool perColumn = paint.gradient && !perPixel && std::fabs(paint.axis.y) <= 1e-4f;
    int width = px.x1 - px.x0;
    columnColors_.resize(perColumn ? static_cast<std::size_t>(width) : 0);
    for (int i = 0; perColumn && i < width; ++i) columnColors_[i] = colorAt(px.x0 + i + 0.5f, 0);
    std::vector<float>& xCover = columnCover_;
    xCover.resize(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        float x = static_cast<float>(px.x0 + i);
        xCover[i] = std::min(x + 1.0f, fx1) - std::max(x, fx0);
    }
    for (int y = px.y0; y < px.y1; ++y) {
        float yc = std::min(y + 1.0f, fy1) - std::max(static_cast<float>(y), fy0);
        std::uint32_t* out = target_.row(y) + px.x0;
        const Color rowStraight = straightAt(0, y + 0.5f);
        Premul rowColor = ToPremul(rowStraight);
        std::uint32_t rowPacked = pack(rowColor);
        if (!perPixel && !perColumn && yc >= 1.0f && width >= 2) {
            // A fully covered row of one colour: the inside in one run, only the two edge
            // pixels blended by their coverage.
            for (int i : {0, width - 1}) {
                if (xCover[i] < 1.0f && xCover[i] > kNoCoverage)
                    out[i] = Over(out[i], rowColor, xCover[i]);
            }
            int first = xCover[0] < 1.0f ? 1 : 0;
            int last = xCover[width - 1] < 1.0f ? width - 1 : width;
            if (last <= first) continue;
            if (rowColor.a >= 254.5f) {
                std::fill(out + first, out + last, rowPacked);
            } else {
                // In the packed form the shape fillers blend their fully covered runs with.
                OverPackedRun(out + first, out + last, Image::Pack(rowStraight));
            }
            continue;
        }
        for (int i = 0; i < width; ++i) {
            float c = xCover[i] * yc;
            if (c <= kNoCoverage) continue;
            const Premul& color = perPixel    ? (rowColor = colorAt(px.x0 + i + 0.5f, y + 0.5f))
                                  : perColumn ? columnColors_[i]
                                              : rowColor;
            if (c >= 1.0f && color.a >= 254.5f) {
                out[i] = perPixel || perColumn ? pack(color) : rowPacked;
            } else {
                out[i] = Over(out[i], color, std::min(c, 1.0f));
            }
        }
    }
    return true;
}

void CanvasPainter::FillRect(const Rect& box, Color color) {
    if (color.a <= 0) return;
    Paint paint{color, color, {}, {}, false};
    if (FillAxisAligned(box, paint)) return;
    Vec2 pts[4] = {
        {box.x, box.y}, {box.xMax(), box.y}, {box.xMax(), box.yMax()}, {box.x, box.yMax()}};
    FillPolygon(pts, color);
}

void CanvasPainter::DrawGradient(const Rect& box, Color from, Color to,
                                 GradientDirection direction) {
    Affine2 m = ToPixels();
    Vec2 c = box.center();
    Vec2 a, b;  // the two edge midpoints the gradient runs between
    if (direction == GradientDirection::Vertical) {
        a = m.Apply({c.x, box.y});
        b = m.Apply({c.x, box.yMax()});
        if (a.y > b.y) std::swap(a, b);  // `from` is at whichever edge shows on top
    } else {
        a = m.Apply({box.x, c.y});
        b = m.Apply({box.xMax(), c.y});
        if (a.x > b.x) std::swap(a, b);
    }
    Paint paint{from, to, a, b - a, true};
    if (FillAxisAligned(box, paint)) return;
    Vec2 pts[4] = {m.Apply({box.x, box.y}), m.Apply({box.xMax(), box.y}),
                   m.Apply({box.xMax(), box.yMax()}), m.Apply({box.x, box.yMax()})};
    FillPixels(pts, paint);
}

void CanvasPainter::BlitImage(const Image& image, int x0, int y0, bool flipX, bool flipY,
                              Color tint) {
    PixelBox dest = PixelBox{x0, y0, x0 + image.width(), y0 + image.height()}.Intersect(clip());
    if (dest.empty()) return;
    Changed(dest);
    bool plain = IsWhite(tint);
    for (int y = dest.y0; y < dest.y1; ++y) {
        int sy = y - y0;
        const std::uint32_t* in = image.row(flipY ? image.height() - 1 - sy : sy);
        std::uint32_t* out = target_.row(y);
        if (plain && !flipX) {
            // Most of a frame's sprite pixels (tiles) take this path.
            const std::uint32_t* src = in + (dest.x0 - x0);
            for (int x = dest.x0; x < dest.x1; ++x, ++src) {
                std::uint32_t s = *src;
                if (s >= 0xff000000u) {
                    out[x] = s;
                } else if (s != 0) {
                    out[x] = OverPacked(out[x], s);
                }
            }
            continue;
        }
        for (int x = dest.x0; x < dest.x1; ++x) {
            int sx = x - x0;
            std::uint32_t s = in[flipX ? image.width() - 1 - sx : sx];
            if (s == 0) continue;
            out[x] = OverPacked(out[x], plain ? s : Tinted(s, tint));
        }
    }
}

// The same pixels as BlitImage of the white picture the mask stands for.
void CanvasPainter::BlitMask(const AlphaMask& mask, int x0, int y0, Color tint) {
    PixelBox dest = PixelBox{x0, y0, x0 + mask.width(), y0 + mask.height()}.Intersect(clip());
    if (dest.empty()) return;
    Changed(dest);
    const bool plain = IsWhite(tint);
    for (int y = dest.y0; y < dest.y1; ++y) {
        const std::uint8_t* in = mask.row(y - y0) + (dest.x0 - x0);
        std::uint32_t* out = target_.row(y);
        for (int x = dest.x0; x < dest.x1; ++x, ++in) {
            if (*in == 0) continue;
            const std::uint32_t s = AlphaMask::White(*in);
            if (plain && *in == 255) {
                out[x] = s;
            } else {
                out[x] = OverPacked(out[x], plain ? s : Tinted(s, tint));
            }
        }
    }
}

// The same pixels as BlitImage of the unpacked picture, a run at a time.
void CanvasPainter::BlitRuns(const RunImage& image, int x0, int y0, bool flipX, bool flipY,
                             Color tint) {
    PixelBox dest = PixelBox{x0, y0, x0 + image.width(), y0 + image.height()}.Intersect(clip());
    if (dest.empty()) return;
    Changed(dest);
    const bool plain = IsWhite(tint);
    for (int y = dest.y0; y < dest.y1; ++y) {
        const int sy = y - y0;
        std::uint32_t* out = target_.row(y);
        int sx = 0;
        for (const RunImage::Run& run : image.row(flipY ? image.height() - 1 - sy : sy)) {
            const int from = sx, to = sx + static_cast<int>(run.length);
            sx = to;
            if (run.pixel == 0) continue;
            const int a = std::max(dest.x0, flipX ? x0 + image.width() - to : x0 + from);
            const int b = std::min(dest.x1, flipX ? x0 + image.width() - from : x0 + to);
            if (a < b) OverPackedRun(out + a, out + b, plain ? run.pixel : Tinted(run.pixel, tint));
        }
    }
}

void CanvasPainter::DrawImageAffine(const Image& image, const Affine2& imageToPixels, Color tint) {
    Rect bounds{0, 0, static_cast<float>(image.width()), static_cast<float>(image.height())};
    PixelBox box = PixelBoundsOf(imageToPixels, bounds);
    box = PixelBox{box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1}.Intersect(clip());
    if (box.empty()) return;
    Changed(box);
    Affine2 inv = imageToPixels.Inverse();
    bool plain = IsWhite(tint);
    auto texel = [&](int x, int y) -> std::uint32_t {
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return 0;
        return image.at(x, y);
    };
    for (int y = box.y0; y < box.y1; ++y) {
        std::uint32_t* out = target_.row(y);
        for (int x = box.x0; x < box.x1; ++x) {
            Vec2 s = inv.Apply({x + 0.5f, y + 0.5f});
            float u = s.x - 0.5f, v = s.y - 0.5f;
            float fu = std::floor(u), fv = std::floor(v);
            int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
            if (iu < -1 || iv < -1 || iu >= image.width() || iv >= image.height()) continue;
            float tu = u - fu, tv = v - fv;
            std::uint32_t q[4] = {texel(iu, iv), texel(iu + 1, iv), texel(iu, iv + 1),
                                  texel(iu + 1, iv + 1)};
            float w[4] = {(1 - tu) * (1 - tv), tu * (1 - tv), (1 - tu) * tv, tu * tv};
            float ch[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                for (int c = 0; c < 4; ++c)
                    ch[c] += static_cast<float>((q[k] >> (24 - 8 * c)) & 255) * w[k];
            }
            if (ch[0] < 0.5f) continue;
            std::uint32_t p = static_cast<std::uint32_t>(ch[0] + 0.5f) << 24 |
                              static_cast<std::uint32_t>(ch[1] + 0.5f) << 16 |
                              static_cast<std::uint32_t>(ch[2] + 0.5f) << 8 |
                              static_cast<std::uint32_t>(ch[3] + 0.5f);
            out[x] = OverPacked(out[x], plain ? p : Tinted(p, tint));
        }
    }
}

void CanvasPainter::DrawSprite(const Sprite& sprite, const Affine2& localToSpace, Color tint) {
    if (sprite.width <= 0 || sprite.height <= 0 || tint.a <= 0) return;
    const SpritePlacement place = PlaceSprite(sprite, localToSpace);
    const Affine2& m = place.imageToPixels;
    if (!place.upright) {
        DrawImageAffine(sprite.Raster(), m, tint);
        return;
    }
    const PixelBox& dest = place.box;
    int w = dest.x1 - dest.x0, h = dest.y1 - dest.y0;
    if (w <= 0 || h <= 0) return;
    const Sprite::Pixels pixels = sprite.PixelsAt(w, h);
    if (pixels.runs) {
        BlitRuns(*pixels.runs, dest.x0, dest.y0, m.a < 0, m.d < 0, tint);
    } else {
        BlitImage(*pixels.image, dest.x0, dest.y0, m.a < 0, m.d < 0, tint);
    }
}

void CanvasPainter::DrawText(std::string_view utf8, const TextStyle& style, Vec2 anchor) {
    PlaceText(utf8, style, anchor, textLines_);
    for (const PlacedLine& line : textLines_) BlitMask(*line.image, line.x, line.y, style.color);
}

void CanvasPainter::DrawText(std::string_view utf8, const TextStyle& style, const Rect& box) {
    PlaceText(utf8, style, box, textLines_);
    for (const PlacedLine& line : textLines_) BlitMask(*line.image, line.x, line.y, style.color);
}

namespace {

// Every pixel of a finished picture's span over the target in one form, s + d * (255 - sa) /
// 255, which leaves d as it was under a clear pixel and gives s under an opaque one, so the
// span blends without a branch per pixel, several pixels at a time.
void OverPackedSpan(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, int count) {
    for (int i = 0; i < count; ++i) out[i] = in[i] + ScaledPacked(out[i], 255 - (in[i] >> 24));
}

}  // namespace

void CanvasPainter::DrawLayer(const SpanImage& layer) {
    const PixelBox& within = clip();
    for (const PixelBox& box : layer.boxes()) {
        const PixelBox inside = box.Intersect(within);
        if (!inside.empty()) Changed(inside);
    }
    // The spans run row by row: only those of the clip's rows are walked.
    const std::span<const SpanImage::Span> spans = layer.spans();
    const auto first =
        std::lower_bound(spans.begin(), spans.end(), within.y0,
                         [](const SpanImage::Span& span, int y) { return span.y < y; });
    for (const SpanImage::Span& span : std::span(first, spans.end())) {
        if (span.y >= within.y1) break;
        const int x0 = std::max(span.x0, within.x0), x1 = std::min(span.x1, within.x1);
        if (x0 >= x1) continue;
        std::uint32_t* out = target_.row(span.y);
        const std::uint32_t* in = layer.pixels() + span.first;
        switch (span.kind) {
            case SpanImage::Kind::Blended:
                OverPackedSpan(out + x0, in + (x0 - span.x0), x1 - x0);
                break;
            case SpanImage::Kind::Opaque:
                std::copy(in + (x0 - span.x0), in + (x1 - span.x0), out + x0);
                break;
            case SpanImage::Kind::OneColor:
                OverPackedRun(out + x0, out + x1, *in);
                break;
        }
    }
}

}  // namespace engine
