#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace velkarn {

// The game's front for banner, interstitial and rewarded adverts; one for the whole process.
// A rewarded advert freezes the game (time scale 0, `Config.Pause`, no music) while it shows.
class AdsManager : public engine::Component {
public:
    using Callback = std::function<void()>;

    static inline engine::Ref<AdsManager> instance;

    Callback _rewardAdsCallBack;
    Callback _intersAdCallBack;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    bool IsLoadedVideo() const;
    bool IsLoadedInterAd() const;
    // The callback runs only when the advert is watched to the end.
    void ShowRewardedAd(Callback callback, const std::string& keyEvent);
    // The callback always runs: at once when no advert can be shown.
    void ShowInterAd(Callback callback, const std::string& keyEvent, int level);
    // Shows the banner at the top once the ad service is up; a new request replaces a waiting
    // one.
    void RequestBanner();
    void HideBanner();

private:
    void RewardedCompletedEvent();
    void RewardedSkippedEvent();
    void RewardedFailedEvent(const std::string& error);
    void InterstitialCompletedEvent();
    void InterstitialFailedEvent(const std::string& error);
    void BannerClickedEvent();
    void EndRewarded();
    void EndInterstitial();
    engine::Routine BannerRoutine();

    int adEventsToken_ = 0;
    engine::RoutineHandle bannerRoutine_;
};

}  // namespace velkarn
