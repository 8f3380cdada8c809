#include <gtest/gtest.h>

#include <vector>

#include "engine/render/PixelBoxes.h"

namespace engine {
namespace {

bool Inside(const PixelBox& b, int x, int y) {
    return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
}

// A frame drawn again box by box lays each pixel once: the boxes must not overlap, and none of
// the pixels asked for may be left out.
TEST(PixelBoxes, DisjointBoxesCoverEveryPixelOnce) {
    struct Case {
        const char* what;
        std::vector<PixelBox> boxes;
    };
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {20, 20, 30, 30}}},
        {"crossing", {{0, 10, 60, 20}, {25, 0, 35, 50}}},
        {"one inside another", {{0, 0, 40, 40}, {10, 10, 20, 20}}},
        {"side by side", {{0, 0, 10, 30}, {10, 0, 20, 30}}},
        {"a chain of overlaps",
         {{0, 0, 20, 20}, {15, 15, 35, 35}, {30, 0, 50, 20}, {5, 30, 45, 40}}},
        {"the same box twice, and an empty one", {{5, 5, 15, 15}, {5, 5, 15, 15}, {8, 8, 8, 20}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PixelBox> apart = Disjoint(c.boxes);
        for (int y = -1; y < 61; ++y) {
            for (int x = -1; x < 61; ++x) {
                int covering = 0;
                for (const PixelBox& b : apart) covering += Inside(b, x, y);
                ASSERT_LE(covering, 1) << x << "," << y;
                bool asked = false;
                for (const PixelBox& b : c.boxes) asked = asked || Inside(b, x, y);
                if (asked) {
                    ASSERT_EQ(covering, 1) << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine
