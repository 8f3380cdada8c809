/*
 * Runs the game's adverts on top of the platform's advert service: rewarded videos, interstitials
 * and the banner. A show call stores the caller's callback, sets the Config flags and asks the
 * platform for the advert; the outcome comes back through the events subscribed in OnStart, which
 * undo that state and run the callback where it is due. The banner works apart from this, through
 * a routine that waits until the service is ready.
 */
#include "game/services/AdsManager.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Config.h"
#include "game/foundation/Singleton.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/HouseAdCreatives.h"
#include "game/services/PlatformAccess.h"

namespace velkarn {

namespace {

// Waited before each check, the first included, so a banner appears a second after the request at
// the earliest.
constexpr float kBannerRetrySeconds = 1.0f;

bool NetworkReachable(engine::PlatformServices& platform) {
    return platform.network().Reachable();
}

}  // namespace

void AdsManager::OnCreate() {
    ClaimProcessInstance(instance, *this);
}

void AdsManager::OnStart() {
    auto* platform = Platform();
    // Only the object that holds the process-wide instance subscribes; a second one would handle
    // each advert event twice.
    if (!platform || instance.get() != this) return;
    platform->ads().SetCreatives(HouseAdCreatives());
    // Ties each handler to this object's lifetime, so an event that arrives after its end does not
    // reach it. The handlers below are matched to events by position, so their order matters.
    auto on = [this](auto handler) { return engine::WhileAlive(*this, handler); };
    adEventsToken_ = platform->ads().Subscribe(
        {on(&AdsManager::RewardedCompletedEvent), on(&AdsManager::RewardedSkippedEvent),
         on(&AdsManager::RewardedFailedEvent), on(&AdsManager::InterstitialCompletedEvent),
         on(&AdsManager::InterstitialFailedEvent), on(&AdsManager::BannerClickedEvent)});
}

void AdsManager::OnDestroy() {
    auto* platform = Platform();
    // The token is unset when OnStart returned early, and then there is nothing to unsubscribe.
    if (platform && adEventsToken_) platform->ads().Unsubscribe(adEventsToken_);
}

bool AdsManager::IsLoadedVideo() const {
    auto* platform = Platform();
    return platform && platform->ads().IsRewardedReady() && NetworkReachable(*platform);
}

bool AdsManager::IsLoadedInterAd() const {
    auto* platform = Platform();
    return platform && platform->ads().IsInterstitialReady() && NetworkReachable(*platform);
}

void AdsManager::ShowRewardedAd(Callback callback, const std::string& keyEvent) {
    // Without an advert the callback is dropped, not run: no video, no reward. Passing this check
    // also means that Platform() is not null, which the last line relies on.
    if (!IsLoadedVideo()) return;
    _rewardAdsCallBack = std::move(callback);
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogShowRewardedAd(keyEvent);
    Config::ShowingRewardedAd = true;
    Config::Pause = true;
    if (AudioManager::instance) AudioManager::instance->StopMusic();
    // Frozen before the show is asked for: an adapter that answers at once must find the game
    // already paused, or its answer would be undone by the pause that follows it.
    engine::Time::SetTimeScale(0.0f);
    Platform()->ads().ShowRewarded();
}

// Shared by all three rewarded outcomes, so completing, skipping and failing each unfreeze the
// game. The time scale is set to 1, not to the value it had before the advert.
void AdsManager::EndRewarded() {
    engine::Time::SetTimeScale(1.0f);
    Config::Pause = false;
    if (AudioManager::instance) AudioManager::instance->PlayMusicMenu(true, false);
    Config::ShowingRewardedAd = false;
    Config::OffRewardedAdDt = engine::Clock::Now();
}

void AdsManager::RewardedCompletedEvent() {
    // The game is running again before the reward is paid, so a reward that throws cannot
    // leave it frozen and silent.
    EndRewarded();
    // Moved out and cleared before it runs, so that a reward which starts another advert can store
    // a new callback without losing it here.
    Callback reward = std::move(_rewardAdsCallBack);
    _rewardAdsCallBack = nullptr;
    RunReported(reward);
}

void AdsManager::RewardedSkippedEvent() {
    EndRewarded();
}

void AdsManager::RewardedFailedEvent(const std::string& error) {
    engine::Log::Info("rewarded advert failed: " + error);
    EndRewarded();
}

void AdsManager::ShowInterAd(Callback callback, const std::string& keyEvent, int level) {
    // Unlike a reward, this callback is the caller's next step, so it runs at once when there is
    // no advert to show.
    if (!IsLoadedInterAd()) {
        RunReported(callback);
        return;
    }
    _intersAdCallBack = std::move(callback);
    // A level of 0 or less means the show is not logged; the advert still runs.
    if (level > 0 && AnalyticsManager::instance) {
        AnalyticsManager::instance->LogShowIntersAd(keyEvent, level);
    }
    // Set before the show is asked for, so that an adapter which answers at once clears it last.
    Config::ShowingIntersAd = true;
    Platform()->ads().ShowInterstitial();
}

// Completion and failure both end here, so the caller goes on either way. The flag and the closing
// time are set before the callback, which may read them.
void AdsManager::EndInterstitial() {
    Config::ShowingIntersAd = false;
    Config::OffIntersAdDt = engine::Clock::Now();
    Callback done = std::move(_intersAdCallBack);
    _intersAdCallBack = nullptr;
    RunReported(done);
}

void AdsManager::InterstitialCompletedEvent() {
    EndInterstitial();
}

void AdsManager::InterstitialFailedEvent(const std::string& error) {
    engine::Log::Info("interstitial advert failed: " + error);
    EndInterstitial();
}

void AdsManager::BannerClickedEvent() {
    if (!AnalyticsManager::instance) return;
    AnalyticsManager::instance->LogClickBanner(Config::BannerPlace.empty() ? "Default"
                                                                           : Config::BannerPlace);
}

void AdsManager::RequestBanner() {
    // Every screen asks again when it opens; one waiting request is enough.
    bannerRoutine_.Stop();
    bannerRoutine_ = StartRoutine(BannerRoutine());
}

engine::Routine AdsManager::BannerRoutine() {
    for (;;) {
        co_await engine::WaitSeconds{kBannerRetrySeconds};
        // Looked up anew on each pass, because the platform may not be there yet or may have gone
        // during the wait.
        auto* platform = Platform();
        if (platform && platform->ads().IsInitialized()) {
            platform->ads().ShowBanner(engine::BannerPosition::Top);
            co_return;
        }
    }
}

void AdsManager::HideBanner() {
    // A request still waiting has to be stopped first, or it would bring the banner back after it
    // was hidden.
    bannerRoutine_.Stop();
    if (auto* platform = Platform()) platform->ads().HideBanner();
}

}  // namespace velkarn
