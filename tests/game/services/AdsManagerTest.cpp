/*
 * Drives the advert manager through rewarded adverts, interstitials and banners, one simulated
 * frame at a time. The tests ask for an advert, press skip or close on the simulated platform,
 * step frames and then read the global Config flags, the engine time scale and the callback
 * counters. The platform reports back on a frame, so a step follows each press before its effect
 * is checked. Two later tests cover the match manager, which writes the time scale too, and a
 * second manager arriving with a new scene.
 */
#include "game/match/GameManager.h"
#include "game/services/AdsManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace velkarn {
namespace {

class AdsManagerTest : public ServicesFixture {
protected:
    // The last check needs a rewarded show to have ended since SetUp reset Config. A request that
    // found no advert leaves OffRewardedAdDt unset, so such a test has to check the time scale and
    // Pause by itself.
    void ExpectRunning() {
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(Config::Pause);
        EXPECT_FALSE(Config::ShowingRewardedAd);
        EXPECT_TRUE(Config::OffRewardedAdDt.has_value());
    }
};

TEST_F(AdsManagerTest, RewardedFreezesTheGameAndPaysOnlyWhenWatchedToTheEnd) {
    Start();
    int paid = 0;
    ASSERT_TRUE(ads().IsLoadedVideo());
    ads().ShowRewardedAd([&] { ++paid; }, "x2EndGame");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Config::Pause);
    EXPECT_TRUE(Config::ShowingRewardedAd);

    // Skipped: the game runs again, nothing is paid.
    Frames(2);
    platform->ads().PressSkip();
    Frames(1);
    ExpectRunning();
    EXPECT_EQ(paid, 0);

    // Watched: paid once.
    Frames(1);
    ads().ShowRewardedAd([&] { ++paid; }, "x2EndGame");
    // Longer than the 1 s advert of QuickAds: 1.1 / 0.1 + 0.5 truncates to 11 frames, or 1.1 s.
    // Closing after that counts as watched to the end.
    Seconds(1.1f);
    platform->ads().PressClose();
    Frames(1);
    ExpectRunning();
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsManagerTest, ARewardThatThrowsLeavesTheGameRunningAndIsReported) {
    engine::SettingsData s = QuickAds();
    s.ads.instant = true;
    Start(s);
    // The exception must not escape the frame loop or skip the unfreezing, or the game would hang
    // at time scale 0. Its text has to turn up in the crash report file instead.
    ads().ShowRewardedAd([] { throw std::runtime_error("reward went wrong"); }, "ViewAdHat");
    Frames(1);
    ExpectRunning();
    EXPECT_NE(CrashReports().find("reward went wrong"), std::string::npos);
}

TEST_F(AdsManagerTest, RewardedRequestsWithoutAnAdvertDoNothing) {
    engine::SettingsData s = QuickAds();
    // No request is ever filled, so the game must not freeze: with no advert on screen, nothing
    // would come along to unfreeze it.
    s.ads.fillRate = 0.0f;
    Start(s);
    bool paid = false;
    ads().ShowRewardedAd([&] { paid = true; }, "MoreSpin");
    Frames(3);
    EXPECT_FALSE(paid);
    EXPECT_FALSE(Config::Pause);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsManagerTest, AFailedRewardedShowUnfreezesTheGame) {
    engine::SettingsData s = QuickAds();
    s.ads.showFailureRate = 1.0f;
    Start(s);
    bool paid = false;
    ads().ShowRewardedAd([&] { paid = true; }, "TrialSkin");
    Frames(1);
    // A failed show records its end time too, since ExpectRunning requires OffRewardedAdDt.
    ExpectRunning();
    EXPECT_FALSE(paid);
}

TEST_F(AdsManagerTest, TheInterstitialCallbackAlwaysRuns) {
    Start();
    int done = 0;
    // The network drops between the readiness check and the request.
    ASSERT_TRUE(ads().IsLoadedInterAd());
    // Comes after the readiness assertion, so a loaded advert is known to exist and only the lost
    // network can stop the show. The callback then runs inside ShowInterAd, with no frame in
    // between; a caller waiting to open the next match would otherwise be stuck.
    platform->network().SetReachable(false);
    ads().ShowInterAd([&] { ++done; }, "NextMatch", 0);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Config::ShowingIntersAd);

    // Watched to the end.
    platform->network().SetReachable(true);
    ads().ShowInterAd([&] { ++done; }, "NextMatch", 0);
    EXPECT_TRUE(Config::ShowingIntersAd);
    // Still 1 from the offline call: with an advert on screen the callback waits for the close.
    EXPECT_EQ(done, 1);
    Seconds(1.1f);
    platform->ads().PressClose();
    Frames(1);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(Config::ShowingIntersAd);
    EXPECT_TRUE(Config::OffIntersAdDt.has_value());
}

TEST_F(AdsManagerTest, AFailedInterstitialStillRunsItsCallback) {
    engine::SettingsData s = QuickAds();
    s.ads.showFailureRate = 1.0f;
    Start(s);
    bool done = false;
    ads().ShowInterAd([&] { done = true; }, "NextMatch", 0);
    // Unlike the offline case, the failure is reported by the platform on the next frame, not
    // within the call.
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Config::ShowingIntersAd);
}

TEST_F(AdsManagerTest, BannerComesAfterASecondOnceAndItsClicksNameThePlace) {
    Start();
    // Events logged before analytics is ready are dropped, so the clicks below would leave no
    // trace without this wait.
    WaitForAnalytics();
    for (const char* place : {"Menu", ""}) {
        Config::BannerPlace = place;
        ads().RequestBanner();
        ads().RequestBanner();  // a screen opening again replaces the waiting request
        // 5 frames here and 6 below put the checks at 0.5 s and 1.1 s, either side of the one
        // second delay.
        Seconds(0.5f);
        EXPECT_FALSE(platform->ads().bannerShown());
        Seconds(0.6f);
        ASSERT_TRUE(platform->ads().bannerShown());
        platform->ads().ClickBanner();
        Frames(1);
        // The banner must be gone before the next round, which expects none to be shown after half
        // a second. That round's empty place is reported as Default.
        ads().HideBanner();
    }
    const std::string id = platform->deviceUniqueIdentifier();
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "ClickBannerNew UniqueIdentifier=" + id + " Place=Menu",
                            "ClickBannerNew UniqueIdentifier=" + id + " Place=Default"}));
}

TEST_F(AdsManagerTest, TheMatchStaysFrozenWhileTheGameIsPaused) {
    Start();
    auto& match = engine.CreateObject("GameManager").AddComponent<GameManager>();
    // A running match would put the engine's scale back to 1 on its next frame. It has to respect
    // the pause while the advert is up, then restore 1 after the skip.
    match.timeScale = 1.0f;
    ads().ShowRewardedAd(nullptr, "x2EndGame");
    Frames(3);  // the match manager writes its time scale on each of these
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    platform->ads().PressSkip();
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsManagerTest, ASecondManagerInALaterSceneRemovesItself) {
    engine.scenes().Register(
        "Next", [](engine::Engine& e) { e.CreateObject("AdsManager").AddComponent<AdsManager>(); });
    Start();
    AdsManager* first = AdsManager::instance.get();
    engine.scenes().LoadScene("Next");
    // Frames for the new scene to load and for the extra manager to be destroyed. The pointer
    // check shows the first one survived, and the count shows that no other is left beside it.
    Frames(2);
    EXPECT_EQ(AdsManager::instance.get(), first);
    EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1u);
}

}  // namespace
}  // namespace velkarn
