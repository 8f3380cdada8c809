/*
 * Tests the easing function in two ways: rules that hold for every listed curve, such as fixed end
 * points and clamped input, and single sample values that tell the curves apart.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::ApplyEase;
using engine::Ease;

// The list is kept by hand, so an ease left out of it is not covered by the shared rules below.
constexpr Ease kAll[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                         Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                         Ease::OutSine,   Ease::InOutSine, Ease::InBack,     Ease::OutBack,
                         Ease::InOutBack, Ease::InBounce,  Ease::OutBounce,  Ease::InOutBounce};

TEST(Ease, EveryEaseStartsAtZeroEndsAtOneAndClampsOutside) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(ApplyEase(e, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ApplyEase(e, 1.0f), 1.0f, 1e-5f);
        EXPECT_NEAR(ApplyEase(e, -3.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(ApplyEase(e, 7.0f), 1.0f, 1e-5f);
        // In-out eases are symmetric about the midpoint.
        if (e == Ease::InOutQuad || e == Ease::InOutCubic || e == Ease::InOutSine ||
            e == Ease::InOutBack || e == Ease::InOutBounce) {
            EXPECT_NEAR(ApplyEase(e, 0.5f), 0.5f, 1e-5f);
            // Symmetry means f(t) + f(1 - t) = 1, so the samples at 0.3 and 0.7 must add up to
            // one.
            EXPECT_NEAR(ApplyEase(e, 0.3f) + ApplyEase(e, 0.7f), 1.0f, 1e-5f);
        }
    }
}

TEST(Ease, ShapesOfTheCurves) {
    EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InQuad, 0.5f), 0.25f);
    // 1 - (1 - 0.5)^2 = 0.75, the mirror image of InQuad's 0.25.
    EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_NEAR(ApplyEase(Ease::OutSine, 0.5f), 0.70710678f, 1e-5f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.7f), 1.0f);  // overshoots, then settles
    // The Back curves may leave the 0..1 range between their ends, so code using the result can't
    // assume it is bounded.
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f);
    // OutBounce touches the target before its last rebound, then rises to it again.
    EXPECT_NEAR(ApplyEase(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_LT(ApplyEase(Ease::OutBounce, 0.5f), 1.0f);
    // InBounce is OutBounce turned around: f(t) = 1 - g(1 - t).
    EXPECT_NEAR(ApplyEase(Ease::InBounce, 0.3f), 1.0f - ApplyEase(Ease::OutBounce, 0.7f), 1e-6f);
}

}  // namespace
