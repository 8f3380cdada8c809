/*
 * Keeps one app-open advert loaded ahead, shows it on request and replaces it after use. LoadAd
 * asks the ad service and AdLoaded stores the answer with its time; ShowAdIfAvailable attaches the
 * handlers, pauses the match and shows the advert. Whether the advert is closed or fails to
 * appear, its handler drops it, lifts the pause, asks for the next one and then calls the hook.
 * The callbacks hold only a weak pointer to the manager, so one that arrives after Reset does
 * nothing.
 */
#include "game/services/AppOpenAdManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "game/foundation/Config.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PlatformAccess.h"

namespace velkarn {

namespace {

std::shared_ptr<AppOpenAdManager>& Slot() {
    static std::shared_ptr<AppOpenAdManager> instance;
    return instance;
}

// An advert that covers a match stops it as a rewarded one does; the match manager writes a
// time scale of 0 while `Config.Pause` is set.
// A rewarded advert's pause is its own to lift.
void PauseUnderAdvert(bool paused) {
    if (paused || !Config::ShowingRewardedAd) Config::Pause = paused;
}

}  // namespace

AppOpenAdManager& AppOpenAdManager::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::make_shared<AppOpenAdManager>();
        // This must be set before the first LoadAd: the callbacks lock self_, and an empty weak
        // pointer would make them ignore every answer.
        slot->self_ = slot;
    }
    return *slot;
}

void AppOpenAdManager::Reset() {
    Slot().reset();
    // The hooks are static and outlive the object, so emptying the slot alone would leave them
    // set.
    ClosedAd = nullptr;
    FailedShowAd = nullptr;
    ShowedAd = nullptr;
}

std::string AppOpenAdManager::AD_UNIT_ID() {
    auto* platform = Platform();
    return platform ? platform->settings().ads.appOpenUnitId
                    : engine::Settings::Current().ads.appOpenUnitId;
}

bool AppOpenAdManager::IsAdAvailable() const {
    // Both times are UTC, so a change of time zone does not alter the age. The limit is 14400 s
    // and is itself too old: 14399 s still passes.
    return ad && engine::Clock::UtcNow().SecondsSince(loadTime) < kMaxAdAgeSeconds;
}

void AppOpenAdManager::LoadAd() {
    auto* platform = Platform();
    if (!platform) return;
    engine::AdRequest request;
    engine::Log::Info("LoadAd 1");
    std::weak_ptr<AppOpenAdManager> self = self_;
    platform->ads().LoadAppOpenAd(
        AD_UNIT_ID(), engine::ScreenOrientation::LandscapeLeft, request,
        [self](std::shared_ptr<engine::AppOpenAd> loaded, const std::string& error) {
            if (auto manager = self.lock()) manager->AdLoaded(std::move(loaded), error);
        });
}

void AppOpenAdManager::AdLoaded(std::shared_ptr<engine::AppOpenAd> loaded,
                                const std::string& error) {
    // A failed load leaves an advert that is already held, and its loadTime, as they were.
    if (!loaded) {
        engine::Log::Info("LoadAd failed. (reason: " + error + ")");
        return;
    }
    engine::Log::Info("LoadAd ok");
    ad = std::move(loaded);
    loadTime = engine::Clock::UtcNow();
}

bool AppOpenAdManager::ShowAdIfAvailable() {
    engine::Log::Info("LoadAd ShowAdIfAvailable");
    if (!IsAdAvailable() || isShowingAd) return false;
    engine::Log::Info("LoadAd ShowAdIfAvailable 1");
    std::weak_ptr<AppOpenAdManager> self = self_;
    auto on = [self](void (AppOpenAdManager::*handler)()) {
        return [self, handler] {
            if (auto m = self.lock()) ((*m).*handler)();
        };
    };
    ad->onDismissed = on(&AppOpenAdManager::DismissedEvent);
    ad->onFailedToPresent = [self](const std::string& error) {
        if (auto m = self.lock()) m->FailedToPresentEvent(error);
    };
    ad->onPresented = on(&AppOpenAdManager::PresentedEvent);
    ad->onImpressionRecorded = [] { engine::Log::Info("Recorded ad impression"); };
    ad->onPaid = [](const std::string& currency, long value) {
        engine::Log::Info("Received paid event. (currency: " + currency +
                          ", value: " + std::to_string(value));
    };
    // The pause goes on before Show so that a handler running during Show can lift it; set
    // afterwards, it would stay on with no advert to end it.
    PauseUnderAdvert(true);
    ad->Show();
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogShowOpenAd();
    return true;
}

void AppOpenAdManager::DismissedEvent() {
    engine::Log::Info("Closed app open ad");
    ad.reset();
    isShowingAd = false;
    PauseUnderAdvert(false);
    LoadAd();
    // The hook runs last, when the used advert is gone, the pause is handled and the next load is
    // under way, so it finds the manager ready for another cycle.
    if (ClosedAd) ClosedAd();
}

void AppOpenAdManager::FailedToPresentEvent(const std::string& error) {
    engine::Log::Info("Failed to present the ad (reason: " + error + ")");
    ad.reset();
    PauseUnderAdvert(false);
    LoadAd();
    if (FailedShowAd) FailedShowAd();
}

void AppOpenAdManager::PresentedEvent() {
    engine::Log::Info("Displayed app open ad");
    isShowingAd = true;
    if (ShowedAd) ShowedAd();
}

}  // namespace velkarn
