/*
 * Checks how a float timeline turns a time into a value: holding the end values outside the keys,
 * and blending between two keys by the curve of the earlier one. The parameterized test runs one
 * fixed set of keys through a table of cases; a separate test covers two keys at the same time.
 */
#include <gtest/gtest.h>

#include "engine/anim/Timeline.h"

namespace {

using engine::Curve;

struct Sample {
    const char* what;
    Curve firstCurve;
    float time;
    float expected;
};

class TimelineTest : public ::testing::TestWithParam<Sample> {};

// Keys: 10 at t=1 (curve under test), 20 at t=3, 50 at t=4 (linear).
TEST_P(TimelineTest, SamplesBetweenAndAroundKeys) {
    engine::Timeline<float> t;
    // Only the first key's curve varies. Smooth at 1.5 is a quarter of the way from 1 to 3:
    // 3·0.25² - 2·0.25³ = 0.15625, so 10 + 10·0.15625 = 11.5625.
    t.keys = {{1.0f, 10.0f, GetParam().firstCurve}, {3.0f, 20.0f}, {4.0f, 50.0f}};
    EXPECT_NEAR(t.Sample(GetParam().time), GetParam().expected, 1e-4f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineTest,
    ::testing::Values(Sample{"before the first key holds it", Curve::Linear, 0.0f, 10.0f},
                      Sample{"on a key", Curve::Linear, 3.0f, 20.0f},
                      Sample{"linear midpoint", Curve::Linear, 2.0f, 15.0f},
                      Sample{"linear quarter", Curve::Linear, 1.5f, 12.5f},
                      Sample{"next segment uses its own curve", Curve::Stepped, 3.5f, 35.0f},
                      Sample{"stepped holds until the next key", Curve::Stepped, 2.99f, 10.0f},
                      Sample{"stepped reaches the next key on it", Curve::Stepped, 3.0f, 20.0f},
                      Sample{"smooth midpoint", Curve::Smooth, 2.0f, 15.0f},
                      Sample{"smooth eases in", Curve::Smooth, 1.5f, 11.5625f},
                      Sample{"after the last key holds it", Curve::Linear, 9.0f, 50.0f}));

TEST(TimelineKeys, EqualTimesJumpWithoutDividingByZero) {
    engine::Timeline<float> t;
    t.keys = {{0.0f, 0.0f}, {1.0f, 5.0f}, {1.0f, 100.0f}, {2.0f, 100.0f}};
    EXPECT_FLOAT_EQ(t.Sample(0.5f), 2.5f);
    // On the shared time the later key wins. The segment between the two has no length, so a blend
    // there would divide by zero.
    EXPECT_FLOAT_EQ(t.Sample(1.0f), 100.0f);
}

}  // namespace
