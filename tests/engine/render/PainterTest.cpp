#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "engine/render/CanvasPainter.h"
#include "engine/render/Coverage.h"
#include "engine/render/DrawnShape.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Viewport.h"

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// A square image of one colour with the case's drawing on it, one pixel a unit.
Image Drawn(int size, Color background, void (*draw)(Painter&)) {
    Image image(size, size);
    CanvasPainter painter(image, 1.0f);
    painter.Clear(background);
    draw(painter);
    return image;
}

TEST(Painter, HalfTransparentShapeBlendsOverTheOneBelow) {
    Image image(40, 40);
    CanvasPainter painter(image, 1.0f);
    painter.Clear(Color::Black());
    painter.FillRect({0, 0, 40, 40}, kBlue);
    painter.FillCircle({20, 20}, 12, kRed.WithAlpha(0.5f));
    Color mid = image.ColorAt(20, 20);
    EXPECT_NEAR(mid.r, 0.5f, 0.01f);
    EXPECT_NEAR(mid.b, 0.5f, 0.01f);
    EXPECT_NEAR(mid.a, 1.0f, 0.01f);
    Color outside = image.ColorAt(2, 2);
    EXPECT_NEAR(outside.b, 1.0f, 0.01f);
    EXPECT_NEAR(outside.r, 0.0f, 0.01f);
}

// Every edge kind (polygon, circle, stroke) fades over a pixel or so instead of stepping.
TEST(Painter, EdgesAreAntiAliased) {
    struct Case {
        const char* name;
        void (*draw)(Painter&);
        int x, y;  // a pixel the edge passes through
    };
    const Case cases[] = {
        {"half-pixel polygon edge",
         [](Painter& p) {
             Vec2 pts[] = {{10.5f, 5}, {30, 5}, {30, 35}, {10.5f, 35}};
             p.FillPolygon(pts, Color::White());
         },
         10, 20},
        {"circle rim",
         [](Painter& p) {
             p.FillCircle({20, 20}, 10.5f, Color::White());
         },
         30, 20},
        {"diagonal edge",
         [](Painter& p) {
             Vec2 pts[] = {{0, 0}, {40, 40}, {0, 40}};
             p.FillPolygon(pts, Color::White());
         },
         20, 20},
        {"stroke side",
         [](Painter& p) {
             Vec2 pts[] = {{5, 20}, {35, 20}};
             p.StrokePolyline(pts, 3, Color::White(), false);
         },
         20, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = Drawn(40, Color::Black(), c.draw);
        float v = image.ColorAt(c.x, c.y).r;
        EXPECT_GT(v, 0.2f);
        EXPECT_LT(v, 0.8f);
    }
}

// A stroke covers the pixels within half its width of the line, once: where it doubles back,
// crosses itself or is wider than the ring it draws, nothing is painted twice or left empty.
TEST(Painter, StrokesCoverTheirAreaOnce) {
    constexpr float kPi = 3.14159265f;
    struct Case {
        const char* name;
        void (*draw)(Painter&);
        float area;        // the stroke's true area, in pixels
        int holeX, holeY;  // a pixel it must leave empty, or -1
        int fullX, fullY;  // a pixel it must cover
    };
    const Case cases[] = {
        {"straight line with round caps",
         [](Painter& p) {
             Vec2 pts[] = {{10, 30}, {50, 30}};
             p.StrokePolyline(pts, 6, Color::White(), false);
         },
         40 * 6 + kPi * 9, 30, 20, 30, 30},
        {"a line there and back",
         [](Painter& p) {
             Vec2 pts[] = {{10, 30}, {50, 30}, {10, 30}};
             p.StrokePolyline(pts, 6, Color::White(), false);
         },
         40 * 6 + kPi * 9, 30, 20, 49, 31},
        {"closed square",
         [](Painter& p) {
             Vec2 pts[] = {{15, 15}, {45, 15}, {45, 45}, {15, 45}};
             p.StrokePolyline(pts, 4, Color::White(), true);
         },
         34 * 34 - (4 - kPi) * 4 - 26 * 26, 30, 30, 15, 30},
        {"circle ring",
         [](Painter& p) {
             p.StrokeCircle({30, 30}, 15, 4, Color::White());
         },
         4 * kPi * 15 * 2, 30, 30, 45, 30},
        {"ring wider than its circle",
         [](Painter& p) {
             p.StrokeCircle({30, 30}, 3, 10, Color::White());
         },
         kPi * 8 * 8, -1, -1, 30, 30},
        {"turned flat ellipse",
         [](Painter& p) {
             p.SetTransform(Affine2::Trs({30, 30}, 30, {1, 1}));
             p.StrokeEllipse({0, 0}, 20, 8, 2, Color::White());
         },
         -1, 30, 30, 30 + 17, 30 + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image image = Drawn(60, Color::Clear(), c.draw);
        float covered = 0;
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) covered += image.ColorAt(x, y).a;
        }
        if (c.area > 0) {
            EXPECT_NEAR(covered, c.area, 0.02f * c.area);
        }
        if (c.holeX >= 0) {
            EXPECT_LT(image.ColorAt(c.holeX, c.holeY).a, 0.01f);
        }
        EXPECT_GT(image.ColorAt(c.fullX, c.fullY).a, 0.99f);
    }
}

// Each pixel shows how much of it the shape covers: the same drawing made eight times finer
// and averaged back must agree with it within the curves' flattening. Kinds a figure is drawn
// from: limbs at any angle (near-flat edges cross many cells a row), thin and thick outlines
// of rounded boxes, bent lines whose inner corners overlap, filled curves and rings.
TEST(Painter, ShapesCoverWhatTheSameShapesDrawnFinerCover) {
    constexpr int kSize = 48, kFine = 8;
    constexpr float kTolerance = 0.11f;  // of full coverage
    struct Case {
        const char* name;
        void (*draw)(Painter&);
    };
    const Case cases[] = {
        {"limb leaning a little",
         [](Painter& p) {
             Vec2 pts[] = {{20, 10}, {26, 30}};
             p.StrokePolyline(pts, 12, Color::White(), false);
         }},
        {"limb lying almost flat",
         [](Painter& p) {
             Vec2 pts[] = {{6, 20}, {40, 26.5f}};
             p.StrokePolyline(pts, 7, Color::White(), false);
         }},
        {"edge upright on a pixel border",
         [](Painter& p) {
             Vec2 pts[] = {{12, 4}, {12.0001f, 44}, {30, 44}};
             p.FillPolygon(pts, Color::White());
         }},
        {"thin outline of a rounded box",
         [](Painter& p) {
             p.StrokeRect({8.3f, 9.1f, 25, 30}, 8, 1.8f, Color::White());
         }},
        {"thick outline of a rounded box",
         [](Painter& p) {
             p.StrokeRect({8.3f, 9.1f, 25, 30}, 5, 4, Color::White());
         }},
        {"closed outline with sharp corners",
         [](Painter& p) {
             Vec2 pts[] = {{10, 10}, {38, 10.5f}, {37, 38}, {10.5f, 37}};
             p.StrokePolyline(pts, 5, Color::White(), true);
         }},
        {"chevron",
         [](Painter& p) {
             Vec2 pts[] = {{10, 5}, {20, 12}, {26, 24}, {20, 36}, {10, 43}};
             p.StrokePolyline(pts, 4, Color::White(), false);
         }},
        {"zigzag",
         [](Painter& p) {
             Vec2 pts[] = {{5, 10}, {15, 30}, {25, 12}, {35, 33}, {43, 8}};
             p.StrokePolyline(pts, 3, Color::White(), false);
         }},
        {"mirrored turned circle with its ring",
         [](Painter& p) {
             p.SetTransform(p.transform() * Affine2::Trs({23.6f, 24.3f}, 40, {-1, 1}));
             p.FillCircle({0, 0}, 14, Color::White().WithAlpha(0.5f));
             p.StrokeCircle({0, 0}, 14, 2.5f, Color::White());
         }},
        {"turned ellipse with its ring",
         [](Painter& p) {
             p.SetTransform(p.transform() * Affine2::Trs({24, 24}, 25, {1, 1}));
             p.FillEllipse({0, 0}, 17, 9, Color::White().WithAlpha(0.5f));
             p.StrokeEllipse({0, 0}, 17, 9, 3, Color::White());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image coarse(kSize, kSize), fine(kSize * kFine, kSize * kFine);
        CanvasPainter onCoarse(coarse, 1.0f), onFine(fine, 1.0f);
        c.draw(onCoarse);
        onFine.SetTransform(Affine2::Trs({0, 0}, 0, {kFine, kFine}));
        c.draw(onFine);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                float finer = 0;
                for (int j = 0; j < kFine; ++j) {
                    for (int i = 0; i < kFine; ++i)
                        finer += fine.ColorAt(x * kFine + i, y * kFine + j).a;
                }
                ASSERT_NEAR(coarse.ColorAt(x, y).a, finer / (kFine * kFine), kTolerance)
                    << x << "," << y;
            }
        }
    }
}

TEST(Painter, PolygonCoverageIsExactAreaAndNothingLeaks) {
    Image image(20, 20);
    CanvasPainter painter(image, 1.0f);
    Vec2 pts[] = {{5.25f, 5}, {15, 5}, {15, 15}, {5.25f, 15}};
    painter.FillPolygon(pts, Color::White());
    EXPECT_NEAR(image.ColorAt(5, 10).a, 0.75f, 0.01f);
    EXPECT_NEAR(image.ColorAt(10, 10).a, 1.0f, 0.01f);
    EXPECT_EQ(image.at(4, 10), 0u);
    EXPECT_EQ(image.at(15, 10), 0u);
    EXPECT_EQ(image.at(10, 4), 0u);
}

// A window's canvas is a part of its surface's rows: shapes land on the same pixels as in an
// image of its own and leave the rest of each row alone.
TEST(Painter, DrawsIntoAPartOfLongerRowsAsIntoAnImageOfItsOwn) {
    constexpr int kWidth = 40, kHeight = 30, kStride = 56;
    constexpr std::uint32_t kUntouched = 0x12345678u;
    std::vector<std::uint32_t> surface(static_cast<std::size_t>(kStride) * kHeight, kUntouched);
    Image part = Image::Borrow(surface.data(), kWidth, kHeight, kStride);
    Image own(kWidth, kHeight);
    for (Image* image : {&part, &own}) {
        CanvasPainter painter(*image, 1.0f);
        painter.Clear(Color::Black());
        Vec2 triangle[] = {{5, 4}, {33, 9}, {20, 26}};
        painter.FillPolygon(triangle, kRed);
        painter.StrokeCircle({20, 15}, 9, 2, kBlue.WithAlpha(0.7f));
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(part.at(x, y), own.at(x, y)) << x << "," << y;
        for (int x = kWidth; x < kStride; ++x) {
            ASSERT_EQ(surface[static_cast<std::size_t>(y) * kStride + x], kUntouched)
                << x << "," << y;
        }
    }
}

// Slanted edges cut by the clip box are stepped row by row; rounding must never carry them
// past the box (the sanitizer build sees any cell written outside it).
TEST(Coverage, EdgesCutByTheClipStayInsideTheBox) {
    Coverage coverage;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-40.0f, 200.0f), down(-5.0f, 90.0f);
    const PixelBox clip{0, 0, 160, 80};
    for (int shape = 0; shape < 20000; ++shape) {
        Vec2 pts[] = {{across(random), down(random)},
                      {across(random), down(random)},
                      {across(random), down(random)}};
        PixelBox box = coverage.FillPolygon(pts, clip);
        for (int y = box.y0; y < box.y1; ++y) {
            PixelSpan span = coverage.span(y);
            if (span.empty()) continue;
            ASSERT_GE(span.x0, box.x0);
            ASSERT_LE(span.x1, box.x1 + 1);
        }
    }
}

// One coverage is reused for every shape of a frame and clears only what the last shape
// touched: whatever came before, each shape must read exactly as on a fresh one.
TEST(Coverage, ReusedCoverageReadsLikeAFreshOne) {
    Coverage reused;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-20.0f, 120.0f), size(0.5f, 30.0f);
    const PixelBox clip{0, 0, 100, 60};
    auto cellsOf = [](const Coverage& c) {
        std::vector<float> out;
        EachCoverageRow(c, [&](int, PixelSpan span, auto cover) {
            for (int x = span.x0; x < span.x1; ++x) out.push_back(cover.Next(x - c.box().x0));
            out.push_back(-1.0f);  // rows apart
        });
        return out;
    };
    for (int shape = 0; shape < 3000; ++shape) {
        Coverage fresh;
        const Vec2 at{across(random), across(random) * 0.5f};
        if (shape % 3 == 2) {  // rings write their cells rather than add into them
            const Affine2 ring{size(random), 0.3f, -0.2f, size(random), at.x, at.y};
            const float halfWidth = size(random) * 0.1f;
            reused.StrokeEllipse(ring, halfWidth, clip);
            fresh.StrokeEllipse(ring, halfWidth, clip);
        } else {
            Vec2 pts[] = {at, at + Vec2{size(random), size(random) * 0.2f},
                          at + Vec2{size(random) * 0.3f, size(random)}};
            reused.FillPolygon(pts, clip);
            fresh.FillPolygon(pts, clip);
        }
        ASSERT_EQ(cellsOf(reused), cellsOf(fresh)) << "shape " << shape;
    }
}

// A pose gone wrong (a bone scaled to nothing) can hand the filler a point that is not a
// number; its edges are left out rather than walked from nowhere.
TEST(Coverage, AnEdgeFromAPointThatIsNotANumberIsLeftOut) {
    Coverage coverage;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Vec2 pts[] = {{4, 4}, {30, 6}, {28, nan}, {6, 28}};
    const PixelBox box = coverage.FillPolygon(pts, {0, 0, 40, 40});
    for (int y = box.y0; y < box.y1; ++y) {
        const PixelSpan span = coverage.span(y);
        if (span.empty()) continue;
        ASSERT_GE(span.x0, box.x0);
        ASSERT_LE(span.x1, box.x1);
    }
}

TEST(Painter, ShapesPartlyOffTheImageKeepTheirInside) {
    Image image(20, 20);
    CanvasPainter painter(image, 1.0f);
    // Crosses the left, right and top sides; the winding must survive the cut.
    Vec2 pts[] = {{-30, -30}, {50, -30}, {50, 10}, {-30, 10}};
    painter.FillPolygon(pts, Color::White());
    EXPECT_NEAR(image.ColorAt(0, 0).a, 1.0f, 0.01f);
    EXPECT_NEAR(image.ColorAt(19, 9).a, 1.0f, 0.01f);
    EXPECT_EQ(image.at(10, 12), 0u);
}

// Upright boxes take a quicker road than other polygons; translucent ones, whole or a sliver,
// must still come out as the polygon filler draws them.
TEST(Painter, UprightBoxesBlendAsTheSamePolygonWould) {
    struct Case {
        const char* name;
        Rect box;
        Color color;
    };
    const Case cases[] = {
        {"half see-through", {3.25f, 2.5f, 20.5f, 14.75f}, {0.9f, 0.3f, 0.1f, 0.5f}},
        {"faint", {0, 0, 32, 32}, {0.2f, 0.8f, 0.4f, 0.07f}},
        {"under a pixel wide", {10.25f, 4, 0.5f, 20}, {1, 1, 1, 0.6f}},
        {"one pixel wide", {12, 4, 1, 20}, {0.1f, 0.2f, 0.9f, 0.45f}},
    };
    const Color background{0.3f, 0.35f, 0.4f, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image quick(32, 32), polygon(32, 32);
        CanvasPainter q(quick, 1.0f), p(polygon, 1.0f);
        q.Clear(background);
        p.Clear(background);
        q.FillRect(c.box, c.color);
        const Rect& b = c.box;
        Vec2 pts[] = {{b.x, b.y}, {b.xMax(), b.y}, {b.xMax(), b.yMax()}, {b.x, b.yMax()}};
        p.FillPolygon(pts, c.color);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                for (int shift : {0, 8, 16, 24}) {
                    const int a = static_cast<int>(quick.at(x, y) >> shift & 255);
                    const int e = static_cast<int>(polygon.at(x, y) >> shift & 255);
                    ASSERT_LE(std::abs(a - e), 1) << x << "," << y;
                }
            }
        }
    }
}

// A see-through vertical gradient keeps one colour along each row.
TEST(Painter, TranslucentVerticalGradientRowsBlendTheirOwnColour) {
    Image image(16, 16);
    CanvasPainter painter(image, 1.0f);
    painter.Clear(Color::Black());
    painter.DrawGradient({0, 0, 16, 16}, {1, 0, 0, 0.5f}, {0, 0, 1, 0.5f},
                         GradientDirection::Vertical);
    const Color top = image.ColorAt(8, 0), bottom = image.ColorAt(8, 15);
    EXPECT_NEAR(top.r, 0.5f * 31 / 32, 0.01f);
    EXPECT_NEAR(bottom.b, 0.5f * 31 / 32, 0.01f);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(image.at(0, y), image.at(15, y)) << y;
}

TEST(Painter, ClipKeepsDrawingInsideTheBox) {
    Image image(20, 20);
    CanvasPainter painter(image, 1.0f);
    painter.PushClip({0, 0, 10, 20});
    painter.FillCircle({10, 10}, 8, Color::White());
    painter.PopClip();
    EXPECT_GT(image.ColorAt(8, 10).a, 0.9f);
    EXPECT_EQ(image.at(12, 10), 0u);
    painter.FillRect({12, 0, 4, 20}, Color::White());
    EXPECT_GT(image.ColorAt(13, 10).a, 0.9f);
}

// Scale 2 (a 2560x1440 view) draws the same reference layout at twice the pixels.
TEST(Painter, ScreenSpaceScalesWithTheOutput) {
    Image image(2 * kReferenceWidth / 10, 2 * kReferenceHeight / 10);
    CanvasPainter painter(image, 2.0f);
    painter.SetSpace(Space::Screen);
    painter.FillRect({10, 10, 20, 20}, Color::White());
    EXPECT_GT(image.ColorAt(21, 21).a, 0.99f);
    EXPECT_GT(image.ColorAt(58, 58).a, 0.99f);
    EXPECT_EQ(image.at(61, 61), 0u);
    EXPECT_EQ(image.at(19, 19), 0u);
}

TEST(Painter, StripesMeetWithoutASeam) {
    Image image(30, 10);
    CanvasPainter painter(image, 1.0f);
    DrawnShape flag;
    flag.type = ShapeType::Stripes;
    flag.w = 30;
    flag.h = 10;
    flag.colors = {kBlue, Color::White(), kRed};
    flag.vertical = true;
    // Squeezed to 0.65 the band edges fall mid-pixel (6.5 and 13; the flag ends at 19.5).
    DrawShapes(painter, std::span(&flag, 1), Affine2{0.65f, 0, 0, 1, 0, 0});
    for (int x = 0; x < 19; ++x) EXPECT_GT(image.ColorAt(x, 5).a, 0.99f) << x;
    EXPECT_GT(image.ColorAt(1, 5).b, 0.99f);
    EXPECT_GT(image.ColorAt(10, 5).g, 0.99f);
    EXPECT_GT(image.ColorAt(18, 5).r, 0.99f);
    EXPECT_LT(image.ColorAt(18, 5).g, 0.01f);
}

// Where the ink of a line lands, for alignment checks.
Rect InkBounds(const Image& image) {
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.ColorAt(x, y).a < 0.5f) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

TEST(Painter, TextIsAlignedInItsBoxAndScaledToTheOutput) {
    struct Case {
        HAlign align;
        float scale;
    };
    for (Case c :
         {Case{HAlign::Center, 1.0f}, Case{HAlign::Right, 1.0f}, Case{HAlign::Center, 2.0f}}) {
        SCOPED_TRACE(c.scale);
        Image image(static_cast<int>(200 * c.scale), static_cast<int>(60 * c.scale));
        CanvasPainter painter(image, c.scale);
        painter.SetSpace(Space::Screen);
        TextStyle style;
        style.size = 24;
        style.align = c.align;
        style.verticalAlign = VAlign::Middle;
        style.color = {1, 1, 1, 1};
        painter.DrawText("WIN", style, Rect{0, 0, 200, 60});
        Rect ink = InkBounds(image);
        ASSERT_GT(ink.w, 0);
        TextMetrics m = painter.MeasureText("WIN", 24, false);
        EXPECT_NEAR(ink.w / c.scale, m.width, 4.0f);  // same size in reference pixels
        EXPECT_NEAR(ink.center().y / c.scale, 30, 4.0f);
        if (c.align == HAlign::Center) {
            EXPECT_NEAR(ink.center().x / c.scale, 100, 3.0f);
        } else {
            EXPECT_NEAR(ink.xMax() / c.scale, 200, 4.0f);
        }
    }
}

TEST(Viewport, LetterboxesAnyWindowShape) {
    struct Case {
        int w, h;
        Viewport expected;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720, 1.0f}},    {2560, 1440, {0, 0, 2560, 1440, 2.0f}},
        {1280, 1024, {0, 152, 1280, 720, 1.0f}},  // 5:4: bars above and below
        {2000, 720, {360, 0, 1280, 720, 1.0f}},   // wide: bars on the sides
        {800, 600, {0, 75, 800, 450, 0.625f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Viewport v = Viewport::Letterbox(c.w, c.h);
        EXPECT_EQ(v.x, c.expected.x);
        EXPECT_EQ(v.y, c.expected.y);
        EXPECT_EQ(v.width, c.expected.width);
        EXPECT_EQ(v.height, c.expected.height);
        EXPECT_FLOAT_EQ(v.scale, c.expected.scale);
    }
    Viewport v = Viewport::Letterbox(1280, 1024);
    EXPECT_EQ(v.ToReference({640, 152}), (Vec2{640, 0}));
    EXPECT_EQ(Viewport::Letterbox(0, 0).width, 0);
}

// A screenshot of a wide phone's screen shows what the phone shows: the view in the middle,
// black bars on both sides, and nothing drawn on the bars.
TEST(Viewport, OffscreenFramesAreLetterboxedLikeTheWindow) {
    OffscreenBackend phone(2400, 1080);
    Image* view = phone.BeginFrame();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->width(), 1920);
    EXPECT_EQ(view->height(), 1080);
    CanvasPainter painter(*view, 1.5f);
    painter.Clear(Color::White());
    phone.EndFrame();
    const Image& shot = phone.image();
    ASSERT_EQ(shot.width(), 2400);
    EXPECT_EQ(shot.ColorAt(239, 540), Color::Black());
    EXPECT_EQ(shot.ColorAt(240, 540), Color::White());
    EXPECT_EQ(shot.ColorAt(2159, 1079), Color::White());
    EXPECT_EQ(shot.ColorAt(2160, 0), Color::Black());
}

}  // namespace
}  // namespace engine
