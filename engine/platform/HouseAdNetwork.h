#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/HouseAd.h"
#include "engine/platform/HouseAdViews.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/Settings.h"

namespace engine {

class Engine;
class HouseAdNetwork;

// What the ad network tells its listeners. Every event arrives on the main thread at the start
// of a frame, never inside the call that showed the advert.
struct AdEvents {
    using FailedHandler = std::function<void(const std::string& error)>;
    std::function<void()> rewardedCompleted;
    std::function<void()> rewardedSkipped;
    FailedHandler rewardedFailed;
    std::function<void()> interstitialCompleted;
    FailedHandler interstitialFailed;
    std::function<void()> bannerClicked;
};

enum class BannerPosition { Top, Bottom };
// The screen orientation an app-open advert is laid out for; 3 is landscape-left.
enum class ScreenOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};
struct AdRequest {};

// A loaded app-open advert. Its handlers are set by whoever shows it.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    std::function<void()> onDismissed;
    std::function<void(const std::string& error)> onFailedToPresent;
    std::function<void()> onPresented;
    std::function<void()> onImpressionRecorded;
    std::function<void(const std::string& currencyCode, long valueMicros)> onPaid;

    void Show();

private:
    friend class HouseAdNetwork;
    AppOpenAd(HouseAdNetwork& network, std::weak_ptr<bool> networkAlive)
        : network_(&network), networkAlive_(std::move(networkAlive)) {}

    HouseAdNetwork* network_;
    std::weak_ptr<bool> networkAlive_;
};

// The house advert network: it "serves" the game's own promotions. Banner, interstitial and
// rewarded adverts load by themselves after the load delay and fill at the fill rate; a show
// fails at the failure rate. Countdowns run in real time, so a game frozen under a rewarded
// advert still gets its reward.
class HouseAdNetwork {
public:
    using AppOpenLoaded =
        std::function<void(std::shared_ptr<AppOpenAd> ad, const std::string& error)>;

    HouseAdNetwork(Engine& engine, AdSettings settings, const NetworkReachability& network,
                   MainThreadQueue& mainThread);
    ~HouseAdNetwork();

    bool IsInitialized() const { return true; }
    void SetCreatives(std::vector<HouseAd> creatives) { creatives_ = std::move(creatives); }

    int Subscribe(AdEvents events);
    void Unsubscribe(int token);

    void ShowBanner(BannerPosition position);
    void HideBanner();
    bool IsRewardedReady() const { return rewarded_.ready; }
    void ShowRewarded();
    bool IsInterstitialReady() const { return interstitial_.ready; }
    void ShowInterstitial();
    void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation,
                       const AdRequest& request, AppOpenLoaded done);

    // The app went to the background (true) or came back: countdowns wait meanwhile.
    void SetPaused(bool paused) { paused_ = paused; }

    // Real time passes: loads finish, the countdown of the advert on screen runs.
    void Tick(float realSeconds);

    // The controls of the advert on screen, as the player's press works them.
    void PressSkip();
    void PressClose();
    void ClickBanner();
    // What is on screen, if anything.
    std::optional<AdFormat> showing() const;
    bool bannerShown() const { return banner_.has_value(); }

private:
    friend class AppOpenAd;

    struct Slot {
        bool ready = false;
        float loadLeft = 0.0f;
    };
    struct PendingAppOpen {
        float left;
        AppOpenLoaded done;
    };
    struct OnScreen {
        AdFormat format;
        float secondsLeft;
        int frames = 0;
        std::shared_ptr<AppOpenAd> appOpen;
        std::unique_ptr<HouseAdCard> card;
    };

    using FailedHandler = AdEvents::FailedHandler;

    void ShowFullScreen(Slot& slot, AdFormat format, float seconds,
                        FailedHandler AdEvents::*failed);
    void StartLoad(Slot& slot);
    void TickLoad(Slot& slot, float seconds);
    bool LoadFills();
    bool ShowFails();
    void ShowAppOpen(const std::shared_ptr<AppOpenAd>& ad);
    void PutOnScreen(AdFormat format, float seconds, std::shared_ptr<AppOpenAd> appOpen);
    void TickShowing(float seconds);
    void EndShowing(bool watched);
    void Emit(std::function<void(const AdEvents&)> send);
    void PutBannerUp();
    const HouseAd& NextCreative();

    Engine& engine_;
    AdSettings settings_;
    const NetworkReachability& network_;
    MainThreadQueue& mainThread_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::vector<HouseAd> creatives_;
    std::size_t nextCreative_ = 0;
    std::map<int, AdEvents> listeners_;
    int nextToken_ = 1;
    Slot bannerSlot_;
    Slot interstitial_;
    Slot rewarded_;
    std::vector<PendingAppOpen> appOpenLoads_;
    std::optional<OnScreen> onScreen_;
    std::optional<HouseAdBanner> banner_;
    bool bannerWanted_ = false;
    bool paused_ = false;
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace engine
