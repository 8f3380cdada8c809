/*
 * Starts the splash scene with simulated adverts and follows the loading bar, the dots and the
 * change to the menu. The advert settings decide the path: with no advert the bar runs its three
 * seconds, a shown advert freezes it, and a failed one skips the rest. Settings must be complete
 * before Open, which hands them to the platform services and then loads the scene.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/progression/Spash.h"
#include "game/scenes/Scenes.h"
#include "tests/game/services/ServicesFixture.h"

namespace velkarn {
namespace {

// The app as it starts: the splash scene over the real advert network, frames of 0.1 s.
class SplashTest : public ServicesFixture {
protected:
    // The platform services are added before the scene loads, so the splash finds the advert
    // network in place.
    void Open(const engine::SettingsData& settings) {
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
        platform = &engine.AddSystem<engine::PlatformServices>(engine, settings, dir.path(), false);
        engine.AddSystem<engine::UiSystem>(engine);
        RegisterScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().LoadScene("Splash"));
        splash = engine.FindObjectOfType<Spash>();
        ASSERT_TRUE(splash);
    }
    // A fill rate of zero means that no advert request is ever filled.
    static engine::SettingsData NoAdverts() {
        engine::SettingsData s = QuickAds();
        s.ads.fillRate = 0.0f;
        return s;
    }
    float bar() const { return splash->slider->value(); }
    const std::string& scene() { return engine.scenes().activeScene(); }

    engine::Ref<Spash> splash;
};

TEST_F(SplashTest, WithoutAnAdvertTheBarFillsInThreeSecondsAndTheMenuFollows) {
    Open(NoAdverts());
    Frames(1);
    EXPECT_FLOAT_EQ(bar(), 0.05f);  // 0.1 s of 3 is less than the bar ever shows
    Seconds(1.4f);
    // Fifteen frames are 1.5 s of 3, so half the bar. One frame is worth about 0.033, so the
    // tolerance allows for being one frame off.
    EXPECT_NEAR(bar(), 0.5f, 0.04f);
    Seconds(1.6f);
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    EXPECT_EQ(scene(), "Splash");  // the full bar stays up a moment
    Seconds(0.3f);
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(SplashTest, ALongFrameAddsOneDot) {
    // Raised so that the frame of 0.7 s below is not cut short.
    engine.time().maximumDeltaTime = 1.0f;
    Open(NoAdverts());
    Frames(1);
    EXPECT_EQ(splash->loadingTxt->text, "");
    // The clock and the frame are moved by the same amount to keep them in step.
    engine::Clock::Advance(0.7f);
    engine.Tick(0.7f);
    EXPECT_EQ(splash->loadingTxt->text, ".");
    Seconds(0.2f);
    EXPECT_EQ(splash->loadingTxt->text, "..");
}

TEST_F(SplashTest, AnAdvertShownDuringLoadingHoldsTheMenuUntilItCloses) {
    engine::SettingsData s = QuickAds();
    s.ads.loadDelaySeconds = 0.8f;
    s.ads.appOpenSeconds = 5.0f;
    Open(s);
    Seconds(1.2f);
    ASSERT_EQ(platform->ads().showing(), engine::AdFormat::AppOpen);
    const float held = bar();
    const std::string dots = splash->loadingTxt->text;
    // At most 1.2 s of 3 have counted, so the bar is at about 0.4 or less.
    EXPECT_LT(held, 0.45f);
    Seconds(4.0f);  // well past the three seconds of loading
    EXPECT_EQ(scene(), "Splash");
    EXPECT_FLOAT_EQ(bar(), held);
    EXPECT_EQ(splash->loadingTxt->text, dots);

    // This takes the advert past its five seconds before the close button is pressed.
    Seconds(1.0f);
    platform->ads().PressClose();
    Frames(2);
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(SplashTest, AnAdvertThatFailsToAppearOpensTheMenuAtOnce) {
    engine::SettingsData s = QuickAds();
    s.ads.loadDelaySeconds = 0.3f;
    s.ads.showFailureRate = 1.0f;
    Open(s);
    // The advert fails after about 0.3 s, so the menu is there long before the bar's three seconds
    // are over.
    Seconds(1.0f);
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(SplashTest, ALaterAdvertRunsNoSplashHooks) {
    Open(NoAdverts());
    Seconds(3.5f);
    ASSERT_EQ(scene(), "Menu");
    // The hooks must be empty once the splash has gone, or a later advert would call into a scene
    // that no longer exists.
    EXPECT_FALSE(AppOpenAdManager::ShowedAd);
    EXPECT_FALSE(AppOpenAdManager::ClosedAd);
    EXPECT_FALSE(AppOpenAdManager::FailedShowAd);
}

}  // namespace
}  // namespace velkarn
