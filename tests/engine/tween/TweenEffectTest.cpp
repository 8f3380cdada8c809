/*
 * Drives looping and one-shot effects frame by frame through the engine and checks the transform
 * or the glow callback after a known share of the period. With a period of one second and frames
 * of 0.1, each tick is a tenth of a cycle.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/tween/TweenEffect.h"

namespace {

using engine::TweenEffect;
using engine::TweenEffectKind;

constexpr float kFrame = 0.1f;

class TweenEffectTest : public ::testing::Test {
protected:
    TweenEffect& MakeEffect(TweenEffectKind kind) {
        auto& go = engine.CreateObject("effect");
        // A rest scale other than 1 shows that the pulse multiplies the object's own scale: 2 * (1
        // + 0.5) = 3 at the peak.
        go.transform().SetLocalScale({2.0f, 2.0f});
        auto& effect = go.AddComponent<TweenEffect>();
        effect.kind = kind;
        effect.period = 1.0f;
        effect.amount = 0.5f;
        return effect;
    }
    void Ticks(int frames) {
        for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
    }
    engine::Engine engine;
};

TEST_F(TweenEffectTest, PulseSwellsFromItsRestScaleAndLoops) {
    auto& effect = MakeEffect(TweenEffectKind::Pulse);
    Ticks(5);  // half a period: fully swollen
    EXPECT_NEAR(effect.transform().localScale().x, 3.0f, 1e-3f);
    Ticks(5);
    EXPECT_NEAR(effect.transform().localScale().x, 2.0f, 1e-3f);
    Ticks(5);
    EXPECT_NEAR(effect.transform().localScale().x, 3.0f, 1e-3f);  // second loop
}

TEST_F(TweenEffectTest, PausedBeforeItsFirstFrameStaysStillUntilRestarted) {
    auto& effect = MakeEffect(TweenEffectKind::Spin);
    effect.Pause();  // as a popup does when it opens
    Ticks(5);
    EXPECT_FLOAT_EQ(effect.transform().localRotation(), 0.0f);
    // Restarting also resumes a paused effect; no Play call is needed for the two ticks below to
    // turn it.
    effect.Restart();
    Ticks(2);
    // Two ticks are 0.2 of a period, and an amount of 0.5 means half a turn per period, so 36
    // degrees.
    EXPECT_NEAR(effect.transform().localRotation(), 0.2f * 0.5f * 360.0f, 1e-3f);

    effect.Pause();
    Ticks(3);
    EXPECT_NEAR(effect.transform().localRotation(), 36.0f, 1e-3f);  // held
    effect.Restart();
    EXPECT_FLOAT_EQ(effect.transform().localRotation(), 0.0f);  // back to rest at once
    effect.Play();
    Ticks(1);
    // One tick from rest gives 0.1 * 0.5 * 360 = 18; the 36 degrees held before the restart must
    // not carry over.
    EXPECT_NEAR(effect.transform().localRotation(), 18.0f, 1e-3f);
}

TEST_F(TweenEffectTest, GlowWithoutLoopRunsOnePeriodThenRests) {
    auto& effect = MakeEffect(TweenEffectKind::Glow);
    effect.loop = false;
    std::vector<float> alphas;
    effect.onGlow = [&](float a) { alphas.push_back(a); };
    Ticks(15);
    // Only ten of the fifteen ticks fall within the period, and the callback must stay silent
    // afterwards. The assertion also guards the indexing below.
    ASSERT_EQ(alphas.size(), 10u);
    EXPECT_NEAR(alphas[4], 0.5f, 1e-3f);  // faded by `amount` at mid-period
    EXPECT_NEAR(alphas.back(), 1.0f, 1e-3f);
    EXPECT_FALSE(effect.isPlaying());
}

}  // namespace
