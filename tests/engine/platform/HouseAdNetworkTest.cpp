/*
 * Plays the built-in adverts through loading, showing and closing, and checks the events sent to
 * the game. Settings fix the load delay, fill and failure rates and short durations, and the
 * fixture moves time by frames or seconds. Results are expected on a frame after the call or press
 * that caused them, so tests run a frame before reading the recorded events. The last tests work
 * the controls through pointer presses and the back key instead of calling the network directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/ui/BackNavigation.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/platform/PlatformFixture.h"

namespace engine {
namespace {

// By default each load fills and no show fails, so a test passes only what it wants to go wrong.
// The durations are relied on by the waits below: 2 s for a rewarded advert and 1 s for the other
// two.
SettingsData Ads(float loadDelay, float fill = 1.0f, float failure = 0.0f, bool instant = false) {
    SettingsData s;
    s.ads.loadDelaySeconds = loadDelay;
    s.ads.fillRate = fill;
    s.ads.showFailureRate = failure;
    s.ads.instant = instant;
    s.ads.rewardedSeconds = 2.0f;
    s.ads.interstitialSeconds = 1.0f;
    s.ads.appOpenSeconds = 1.0f;
    return s;
}

// Every event the network sends, in order.
struct Heard {
    // The callbacks are matched by position, so their order here has to follow that of the
    // network's struct. They capture this, so the object must stay in place for as long as events
    // can arrive.
    explicit Heard(HouseAdNetwork& ads) {
        ads.Subscribe(
            {[this] { events.push_back("rewarded completed"); },
             [this] { events.push_back("rewarded skipped"); },
             [this](const std::string& e) { events.push_back("rewarded failed: " + e); },
             [this] { events.push_back("interstitial completed"); },
             [this](const std::string& e) { events.push_back("interstitial failed: " + e); },
             [this] { events.push_back("banner clicked"); }});
    }
    std::vector<std::string> events;
};

TEST(HouseAdNetworkTest, AdvertsBecomeReadyAfterTheLoadDelayWhenTheyFill) {
    PlatformFixture filled(Ads(1.0f));
    auto& ads = filled.services->ads();
    filled.Seconds(0.5f);
    EXPECT_FALSE(ads.IsRewardedReady());
    // That makes 1.1 s in all, just past the 1 s load delay.
    filled.Seconds(0.6f);
    EXPECT_TRUE(ads.IsRewardedReady());
    EXPECT_TRUE(ads.IsInterstitialReady());

    // With a fill rate of 0 no advert ever arrives, even after many times the load delay; offline,
    // a full fill rate does not help either.
    PlatformFixture empty(Ads(0.2f, 0.0f));
    empty.Seconds(3.0f);
    EXPECT_FALSE(empty.services->ads().IsRewardedReady());

    PlatformFixture offline(Ads(0.2f), /*offline=*/true);
    offline.Seconds(3.0f);
    EXPECT_FALSE(offline.services->ads().IsInterstitialReady());
}

TEST(HouseAdNetworkTest, RewardedCountsDownInRealTimeAndPaysOnlyWhenWatchedToTheEnd) {
    PlatformFixture f(Ads(0.0f));
    auto& ads = f.services->ads();
    Heard heard(ads);
    // With no load delay, one frame is enough for the adverts to be ready.
    f.Frames(1);

    // Watched: the countdown runs under a frozen game, Close only works once it is over.
    ads.ShowRewarded();
    // Stops game time only; the countdown has to go on regardless.
    f.engine.time().timeScale = 0.0f;
    EXPECT_EQ(ads.showing(), AdFormat::Rewarded);
    f.Seconds(1.0f);
    // Only half of the 2 s has passed, so this press must have no effect, neither now nor on the
    // next frame.
    ads.PressClose();
    f.Frames(1);
    EXPECT_TRUE(heard.events.empty());
    f.Seconds(1.0f);
    ads.PressClose();
    EXPECT_TRUE(heard.events.empty()) << "delivered inside the press";
    f.Frames(1);
    EXPECT_EQ(heard.events, std::vector<std::string>{"rewarded completed"});

    // Skipped: nothing paid, the next one loads again.
    heard.events.clear();
    // Gives the next advert its frame to load, as the one just shown is used up.
    f.Frames(1);
    ASSERT_TRUE(ads.IsRewardedReady());
    ads.ShowRewarded();
    f.Frames(2);
    ads.PressSkip();
    f.Frames(1);
    EXPECT_EQ(heard.events, std::vector<std::string>{"rewarded skipped"});
    EXPECT_FALSE(ads.showing());
}

TEST(HouseAdNetworkTest, FailuresArriveOnALaterFrameWithTheirMessage) {
    // Adverts fill but each show fails, so this reaches the show error and not the one for an
    // advert that is not ready.
    PlatformFixture f(Ads(0.0f, 1.0f, 1.0f));
    auto& ads = f.services->ads();
    Heard heard(ads);
    f.Frames(1);
    ads.ShowRewarded();
    ads.ShowInterstitial();
    EXPECT_TRUE(heard.events.empty());
    f.Frames(1);
    // Both failures come on the same frame, in the order of the calls.
    EXPECT_EQ(heard.events,
              (std::vector<std::string>{"rewarded failed: The advert could not be shown",
                                        "interstitial failed: The advert could not be shown"}));
    EXPECT_FALSE(ads.showing());

    // The load takes 5 s, so the show is asked for too early and gets a different message.
    PlatformFixture notReady(Ads(5.0f));
    Heard none(notReady.services->ads());
    notReady.services->ads().ShowInterstitial();
    notReady.Frames(1);
    EXPECT_EQ(none.events, std::vector<std::string>{"interstitial failed: No advert is ready"});
}

TEST(HouseAdNetworkTest, InstantAdvertsAreReadyAtOnceAndFinishAfterOneFrame) {
    // A 10 s delay and a fill rate of 0 would normally leave nothing to show, so readiness here
    // can come only from the instant setting.
    PlatformFixture f(Ads(10.0f, 0.0f, 0.0f, /*instant=*/true));
    auto& ads = f.services->ads();
    Heard heard(ads);
    ASSERT_TRUE(ads.IsRewardedReady());
    ads.ShowRewarded();
    f.Frames(1);
    // No close is pressed: an instant advert ends by itself and counts as watched.
    EXPECT_EQ(heard.events, std::vector<std::string>{"rewarded completed"});
    EXPECT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial();
    f.Frames(1);
    EXPECT_EQ(heard.events.back(), "interstitial completed");
}

TEST(HouseAdNetworkTest, BannerWaitsForItsAdvertAndReportsClicks) {
    PlatformFixture f(Ads(0.5f));
    auto& ads = f.services->ads();
    Heard heard(ads);
    ads.ShowBanner(BannerPosition::Top);
    // The request is remembered while the advert loads; no second call is made before the banner
    // appears.
    EXPECT_FALSE(ads.bannerShown());
    f.Seconds(0.6f);
    ASSERT_TRUE(ads.bannerShown());
    ASSERT_TRUE(f.engine.Find("HouseAdBanner"));
    ads.ClickBanner();
    f.Frames(1);
    EXPECT_EQ(heard.events, std::vector<std::string>{"banner clicked"});
    ads.HideBanner();
    f.Frames(1);
    EXPECT_FALSE(f.engine.Find("HouseAdBanner"));
}

TEST(HouseAdNetworkTest, AppOpenAdvertLoadsShowsAndReportsItsLife) {
    PlatformFixture f(Ads(0.3f));
    auto& ads = f.services->ads();
    std::shared_ptr<AppOpenAd> loaded;
    std::vector<std::string> events;
    ads.LoadAppOpenAd("unit", ScreenOrientation::LandscapeLeft, {},
                      [&](std::shared_ptr<AppOpenAd> ad, const std::string& error) {
                          loaded = ad;
                          // The error text is appended, so a plain "loaded" in the final list also
                          // shows that no error came with the advert.
                          events.push_back("loaded" + error);
                      });
    f.Seconds(0.4f);
    ASSERT_TRUE(loaded);
    // The handlers are set before the show, or the first events of its life would be missed.
    loaded->onPresented = [&] { events.push_back("presented"); };
    loaded->onImpressionRecorded = [&] { events.push_back("impression"); };
    loaded->onPaid = [&](const std::string& currency, long) {
        events.push_back("paid " + currency);
    };
    loaded->onDismissed = [&] { events.push_back("dismissed"); };
    loaded->Show();
    // Still just "loaded": the show sends nothing from inside the call.
    EXPECT_EQ(events.size(), 1u);
    // Just past the 1 s duration, so the close below is accepted.
    f.Seconds(1.1f);
    ads.PressClose();
    f.Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "presented", "impression", "paid USD",
                                                "dismissed"}));

    PlatformFixture offline(Ads(0.1f), true);
    std::string error;
    offline.services->ads().LoadAppOpenAd("unit", ScreenOrientation::LandscapeLeft, {},
                                          [&](std::shared_ptr<AppOpenAd> ad, const std::string& e) {
                                              EXPECT_FALSE(ad);
                                              error = e;
                                          });
    offline.Frames(2);
    EXPECT_EQ(error, "The network is not reachable");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(HouseAdNetworkTest, ThePlayersPressesWorkTheControls) {
    PlatformFixture f(Ads(0.0f));
    auto& ui = f.engine.AddSystem<UiSystem>(f.engine);
    auto& ads = f.services->ads();
    Heard heard(ads);
    // Down and up at the same point with the same pointer make one click.
    auto press = [&](Vec2 at) {
        ui.PointerDown(0, at);
        ui.PointerUp(0, at);
    };
    ads.ShowBanner(BannerPosition::Top);
    f.Frames(2);
    // These points depend on where the banner and the advert's buttons are laid out, so a change
    // of layout means new coordinates here.
    press({640, 44});  // the middle of the strip
    ads.ShowRewarded();
    f.Frames(1);
    press({745, 542});  // Skip
    f.Frames(1);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"banner clicked", "rewarded skipped"}));
}

// Keys and pads have no finger for Close: the back key takes its place once the countdown is
// over, and does nothing before, as a finger could not either.
TEST(HouseAdNetworkTest, TheBackKeyClosesAnAdvertOnceItsCountdownIsOver) {
    PlatformFixture f(Ads(0.0f));
    f.engine.AddSystem<UiSystem>(f.engine);
    auto& ads = f.services->ads();
    Heard heard(ads);
    auto& back = f.engine.CreateObject("Back").AddComponent<BackNavigation>();
    f.Frames(1);
    // Pairs the call that shows an advert with the event it should end in.
    const std::pair<std::function<void()>, std::string> adverts[] = {
        {[&] { ads.ShowRewarded(); }, "rewarded completed"},
        {[&] { ads.ShowInterstitial(); }, "interstitial completed"},
    };
    for (const auto& [show, completed] : adverts) {
        SCOPED_TRACE(completed);
        heard.events.clear();
        // Lets the adverts load, at first or again after the previous round, before one is shown.
        f.Frames(1);
        show();
        f.Frames(1);
        EXPECT_FALSE(back.Back()) << "still counting down";
        // Long enough for either advert, as the longer countdown is 2 s.
        f.Seconds(2.1f);
        EXPECT_TRUE(back.Back());
        f.Frames(1);
        EXPECT_EQ(heard.events, std::vector<std::string>{completed});
        EXPECT_FALSE(ads.showing());
    }
}

}  // namespace
}  // namespace engine
