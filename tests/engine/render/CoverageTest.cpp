#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Coverage.h"

namespace engine {
namespace {

// An edge that ends on the side of the box, stepped row by row, can come out a hair beyond it
// (fighters' limbs drawn at the arena's edge did); its coverage must stay inside the row.
TEST(CoverageTest, EdgesEndingOnTheBoxSideStayInsideTheirRows) {
    const std::vector<std::vector<Vec2>> shapes = {
        {{0.572815f, 35.287f}, {0.0f, 42.2f}, {20.0f, 40.0f}},
        {{40.0f, 4.82202f}, {0.0f, 24.059f}, {30.0f, 30.0f}},
        {{7.0f, 0.0f}, {0.0f, 44.0f}, {10.0f, 20.0f}},
        {{0.380602f, 3.08658f}, {0.0f, 5.0f}, {3.0f, 6.0f}},
    };
    for (const auto& shape : shapes) {
        Coverage coverage;
        const PixelBox box = coverage.FillPolygon(shape, {0, 0, 64, 48});
        for (int y = box.y0; y < box.y1; ++y) {
            EXPECT_GE(coverage.span(y).x0, box.x0) << "row " << y;
            EXPECT_LE(coverage.span(y).x1, box.x1 + 1) << "row " << y;
        }
    }
}

}  // namespace
}  // namespace engine
