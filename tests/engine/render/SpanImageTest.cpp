#include <gtest/gtest.h>

#include "engine/render/CanvasPainter.h"
#include "engine/render/SpanImage.h"

namespace engine {
namespace {

// Laid over a clear target, a packed picture gives back every pixel it was packed from, with
// each kind of stretch in it: a short clear gap, a long one, one colour see-through, opaque
// pixels each unlike the next, and a mix.
TEST(SpanImageTest, LaidOverNothingItIsThePictureItWasPackedFrom) {
    Image picture(120, 3);
    std::uint32_t* row = picture.row(1);
    for (int x = 2; x < 6; ++x) row[x] = 0x80402010u + static_cast<std::uint32_t>(x);
    // a gap of 3 clear pixels, kept inside the span
    for (int x = 9; x < 30; ++x) row[x] = 0x60303030u;
    for (int x = 30; x < 55; ++x) row[x] = 0xff000000u | static_cast<std::uint32_t>(x * 3);
    // a long clear gap
    for (int x = 80; x < 90; ++x) row[x] = x % 2 ? 0xff112233u : 0x10080808u;
    picture.at(119, 2) = 0xffffffffu;

    const SpanImage packed = SpanImage::Pack(picture, {{0, 0, 120, 3}});
    EXPECT_LT(packed.bytes(), picture.pixels().size() * sizeof(std::uint32_t));
    Image laid(120, 3);
    CanvasPainter painter(laid, 1);
    painter.DrawLayer(packed);
    EXPECT_EQ(laid.pixels(), picture.pixels());
    EXPECT_TRUE(packed.spans().front().y == 1 && packed.spans().front().x0 == 2);
}

}  // namespace
}  // namespace engine
