/*
 * Runs each drawing three times: through a LookPainter that records the box of its call, through
 * one that only works out where it lands, and through a CanvasPainter on a plain image. The two
 * boxes must be equal, and the pixels that differ from the image's ground colour must lie inside
 * them. All three painters use scale 1 and screen space, so box edges and image pixels share one
 * set of coordinates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "engine/render/CanvasPainter.h"
#include "engine/render/LookPainter.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// A sprite with one bar, as wide as the sprite and a third of its height (8 of 24).
SpritePtr Striped() {
    DrawnShape bar;
    bar.type = ShapeType::Rect;
    bar.w = 24;
    bar.h = 8;
    bar.hasFill = true;
    bar.fill = {0.9f, 0.2f, 0.2f, 1};
    return Sprite::FromShapes("striped", 24, 24, 16, {0.5f, 0.5f}, {bar});
}

// Only the changed parts of a frame are drawn again, so a call that draws outside the box it
// was described with would leave its old pixels behind there.
TEST(LookPainterBoxes, NoCallChangesAPixelOutsideItsBox) {
    const SpritePtr sprite = Striped();
    // Moves the origin to the middle of the 200 by 120 image, so shapes given around {0, 0} turn
    // about that middle.
    const Affine2 turned = Affine2::Trs({100, 60}, 35, {1, 1});
    struct Case {
        const char* what;
        // Takes the base Painter so the same calls can go to either kind of painter, and is a
        // std::function because some cases capture the sprite or the transform.
        std::function<void(Painter&)> draw;
    };
    const Case cases[] = {
        {"a polygon",
         [](Painter& p) {
             const Vec2 points[] = {{20.3f, 10.7f}, {90.6f, 30.2f}, {40.1f, 80.9f}};
             p.FillPolygon(points, {0.2f, 0.8f, 0.3f, 0.7f});
         }},
        {"a thick line with round ends",
         [](Painter& p) {
             const Vec2 points[] = {{30, 30}, {150, 40}, {60, 100}};
             p.StrokePolyline(points, 9, {1, 1, 1, 1}, false);
         }},
        {"a hairline",
         [](Painter& p) {
             const Vec2 points[] = {{10.5f, 10.5f}, {180.2f, 100.7f}};
             p.StrokePolyline(points, 0.2f, {1, 1, 1, 1}, false);
         }},
        {"a turned gradient",
         [&](Painter& p) {
             p.SetTransform(turned);
             p.DrawGradient({-50, -20, 100, 40}, {1, 0, 0, 1}, {0, 0, 1, 0.5f},
                            GradientDirection::Horizontal);
         }},
        {"a rounded outline",
         [](Painter& p) {
             p.StrokeRect({30.4f, 20.6f, 120, 70}, 14, 5, {0.1f, 0.1f, 0.1f, 1});
         }},
        {"a ring",
         [](Painter& p) {
             p.StrokeCircle({100, 60}, 37.3f, 6, {1, 0.8f, 0, 1});
         }},
        {"a turned flat ring",
         [&](Painter& p) {
             p.SetTransform(turned);
             p.StrokeEllipse({0, 0}, 45, 1.2f, 2.5f, {1, 1, 1, 1});
         }},
        {"a ring flat to nothing",
         [](Painter& p) {
             // With no height the ring collapses onto a line from x 60 to 140, yet its stroke must
             // still leave pixels, since the loop below demands some change.
             p.StrokeEllipse({100, 60}, 40, 0, 3, {1, 1, 1, 1});
         }},
        {"a filled turned ellipse",
         [&](Painter& p) {
             p.SetTransform(turned);
             p.FillEllipse({0, 0}, 50, 12, {0.3f, 0.3f, 0.9f, 0.8f});
         }},
        {"an upright sprite",
         [&](Painter& p) {
             p.DrawSprite(*sprite, Affine2::Trs({80, 50}, 0, {40, 40}), {1, 1, 1, 1});
         }},
        {"a turned sprite",
         [&](Painter& p) {
             p.DrawSprite(*sprite, Affine2::Trs({80, 50}, 20, {40, 40}), {1, 1, 1, 1});
         }},
        {"text on a point, centred",
         [](Painter& p) {
             TextStyle style;
             style.align = HAlign::Center;
             style.verticalAlign = VAlign::Middle;
             p.DrawText("Round one", style, Vec2{100, 60});
         }},
        {"text wrapped in a box, bottom right",
         [](Painter& p) {
             TextStyle style;
             style.size = 18;
             style.wrap = true;
             style.align = HAlign::Right;
             style.verticalAlign = VAlign::Bottom;
             p.DrawText("the quick brown fox jumps", style, Rect{20, 10, 120, 100});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LookKey key;
        std::vector<PixelBox> boxes;
        LookPainter look(key, 1);
        look.RecordBoxesInto(&boxes);
        look.SetSpace(Space::Screen);
        c.draw(look);
        // One draw call gives one box, and setting a transform adds none. A new case must keep to
        // a single call, as only boxes[0] is compared with the pixels.
        ASSERT_EQ(boxes.size(), 1u);
        ASSERT_TRUE(look.boxesKnown());
        // Said without writing the look down, the box is the same.
        std::vector<PixelBox> whereOnly;
        LookPainter where(key, 1, LookPainter::Calls::OnlyWhere);
        where.RecordBoxesInto(&whereOnly);
        where.SetSpace(Space::Screen);
        c.draw(where);
        ASSERT_EQ(whereOnly.size(), 1u);
        EXPECT_EQ(std::tie(whereOnly[0].x0, whereOnly[0].y0, whereOnly[0].x1, whereOnly[0].y1),
                  std::tie(boxes[0].x0, boxes[0].y0, boxes[0].x1, boxes[0].y1));

        // A pixel painted in exactly this colour would count as untouched, so cases need to draw
        // in other colours.
        const std::uint32_t ground = 0xff204060u;
        Image image(200, 120);
        image.Fill(ground);
        CanvasPainter painter(image, 1);
        painter.SetSpace(Space::Screen);
        c.draw(painter);
        const PixelBox& box = boxes[0];
        int changed = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.at(x, y) == ground) continue;
                ++changed;
                // The box is half-open: with x0 20 and x1 30, column 29 is inside and column 30
                // counts as outside.
                outside += x < box.x0 || x >= box.x1 || y < box.y0 || y >= box.y1;
            }
        }
        // Without this, a case that drew nothing would pass the check for pixels outside its box.
        EXPECT_GT(changed, 0);
        EXPECT_EQ(outside, 0) << "box " << box.x0 << "," << box.y0 << " - " << box.x1 << ","
                              << box.y1;
    }
}

}  // namespace
}  // namespace engine
