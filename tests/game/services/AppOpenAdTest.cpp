/*
 * Checks when an app open advert may appear: once on the splash, or later when the app returns
 * from the background. A trigger component reacts to the start and to resumes, and the manager
 * holds the loaded advert and judges whether it is still usable. Both are steered by Config, which
 * carries the flag for the first show and the times of earlier adverts. The tests set those
 * values, send pause and resume, step frames and ask the platform which advert is showing.
 */
#include "game/services/AppOpenAdManager.h"
#include "game/services/AppOpenAdTrigger.h"
#include "tests/game/services/ServicesFixture.h"

namespace velkarn {
namespace {

class AppOpenAdTest : public ServicesFixture {
protected:
    // A trigger in a screen that does not try the first advert, with an advert loaded.
    void StartWithLoadedAdvert() {
        Start();
        // With firstCheck off the trigger makes no splash attempt, so the loaded advert is still
        // there for the resume under test.
        engine.CreateObject("Trigger").AddComponent<AppOpenAdTrigger>().firstCheck = false;
        Frames(2);
        ASSERT_TRUE(AppOpenAdManager::Instance().IsAdAvailable());
    }
    bool AppOpenShowing() const { return platform->ads().showing() == engine::AdFormat::AppOpen; }
    // Steps no frame itself. Callers that look at the platform step one afterwards, while the
    // pause flag can be read straight away.
    void Resume() {
        engine.SendAppPause(true);
        engine.SendAppPause(false);
    }
    // 11 frames outlast the 1 s advert, so the close is accepted. The two frames after it let the
    // close be handled and the next advert load.
    void Dismiss() {
        Seconds(1.1f);
        platform->ads().PressClose();
        Frames(2);
    }
};

TEST_F(AppOpenAdTest, TheSplashShowsTheFirstAdvertOnceWhenItIsReadyWithinTwoSeconds) {
    engine::SettingsData s = QuickAds();
    s.ads.loadDelaySeconds = 1.0f;
    Start(s);
    engine.CreateObject("Trigger").AddComponent<AppOpenAdTrigger>();
    // Loading takes 1 s, so at 1.3 s the advert has come in time for the two second splash wait.
    Seconds(1.3f);
    EXPECT_TRUE(AppOpenShowing());
    EXPECT_FALSE(Config::OpenAdFirstShow);
    EXPECT_TRUE(Config::OpenAdStart.has_value());
    Dismiss();
    // Long enough for another advert to load at 1 s, so its absence shows that the splash attempt
    // isn't repeated.
    Seconds(2.0f);
    EXPECT_FALSE(AppOpenShowing());
}

TEST_F(AppOpenAdTest, AnAdvertReadyTooLateForTheSplashWaitsForAResume) {
    engine::SettingsData s = QuickAds();
    s.ads.loadDelaySeconds = 2.5f;
    Start(s);
    engine.CreateObject("Trigger").AddComponent<AppOpenAdTrigger>();
    // By 3 s the advert has loaded, but the splash stopped waiting at 2 s. The first show flag
    // therefore stays set until the resume uses it.
    Seconds(3.0f);
    EXPECT_FALSE(AppOpenShowing());
    EXPECT_TRUE(Config::OpenAdFirstShow);
    Resume();
    Frames(1);
    EXPECT_TRUE(AppOpenShowing());
    EXPECT_FALSE(Config::OpenAdFirstShow);
}

TEST_F(AppOpenAdTest, ResumeRulesKeepAGapAfterOtherAdverts) {
    struct Case {
        const char* name;
        double secondsSinceInterstitial;
        bool openAdFirstShow;
        double secondsSinceFirstAppOpen;  // < 0: none was shown yet
        bool shows;
    };
    // Two gaps are tested: 3 s after an interstitial is too soon and 6 s is enough; 8 s after the
    // first app open advert is too soon and 12 s is enough. The second gap doesn't apply while
    // none was shown.
    const Case cases[] = {
        {"3 s after an interstitial", 3, false, -1, false},
        {"6 s after, in a match, none shown before", 6, false, -1, true},
        {"6 s after, the first one shown 8 s ago", 6, false, 8, false},
        {"6 s after, the first one shown 12 s ago", 6, false, 12, true},
        {"still the first one of the run", 6, true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        engine::Engine run;
        velkarn::test::TempDir folder;
        platform = &run.AddSystem<engine::PlatformServices>(run, QuickAds(), folder.path(), false);
        run.CreateObject("Trigger").AddComponent<AppOpenAdTrigger>().firstCheck = false;
        run.Tick(kFrame);
        run.Tick(kFrame);
        // All times are counted back from one reading, and this loop ticks without advancing the
        // clock. An interstitial 6 s ago is thus stored as 11:59:54 and is still 6 s old at the
        // resume.
        const auto now = engine::Clock::Now();
        Config::OffIntersAdDt = now.AddSeconds(-c.secondsSinceInterstitial);
        Config::OpenAdFirstShow = c.openAdFirstShow;
        if (c.secondsSinceFirstAppOpen >= 0) {
            Config::OpenAdStart = now.AddSeconds(-c.secondsSinceFirstAppOpen);
        }
        run.SendAppPause(false);
        run.Tick(kFrame);
        EXPECT_EQ(platform->ads().showing() == engine::AdFormat::AppOpen, c.shows);
    }
}

TEST_F(AppOpenAdTest, NoAppOpenAdvertOverAnotherAdvertOrTwiceAtOnce) {
    StartWithLoadedAdvert();
    // Set by hand with no rewarded advert running, so the refusal can only come from the flag.
    Config::ShowingRewardedAd = true;
    Resume();
    Frames(1);
    EXPECT_FALSE(AppOpenShowing());
    Config::ShowingRewardedAd = false;
    Resume();
    Frames(1);
    ASSERT_TRUE(AppOpenShowing());
    EXPECT_FALSE(AppOpenAdManager::Instance().ShowAdIfAvailable());
}

TEST_F(AppOpenAdTest, AnAdvertOlderThanFourHoursIsNotShown) {
    StartWithLoadedAdvert();
    // One second past the limit, 14401 s in all. Only the wall clock jumps; no frames run, so
    // nothing has a chance to load a replacement before the check.
    engine::Clock::Advance(4 * 3600.0 + 1);
    EXPECT_FALSE(AppOpenAdManager::Instance().IsAdAvailable());
    Resume();
    Frames(1);
    EXPECT_FALSE(AppOpenShowing());
}

TEST_F(AppOpenAdTest, AnAppOpenAdvertPausesTheMatchUntilItCloses) {
    StartWithLoadedAdvert();
    int closed = 0;
    AppOpenAdManager::ClosedAd = [&] { ++closed; };
    Config::OpenAdFirstShow = false;
    Resume();
    // Already true with no frame stepped, so the match can't run on for a frame beneath the
    // advert.
    EXPECT_TRUE(Config::Pause);
    Dismiss();
    EXPECT_FALSE(Config::Pause);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(AppOpenAdManager::Instance().IsAdAvailable()) << "loads the next one";
}

}  // namespace
}  // namespace velkarn
