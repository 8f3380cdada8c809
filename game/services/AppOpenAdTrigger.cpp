#include "game/services/AppOpenAdTrigger.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "game/foundation/Config.h"
#include "game/services/AppOpenAdManager.h"

namespace velkarn {

namespace {

// The first advert is tried every 0.2 s for two seconds.
constexpr float kFirstShowStepSeconds = 0.2f;
constexpr float kFirstShowWindowSeconds = 2.0f;
// No app-open advert right after another advert ended, nor soon after the first one.
constexpr double kAfterAdvertSeconds = 5.0;
constexpr double kAfterFirstAppOpenSeconds = 10.0;

// Whether at least `seconds` have passed since the moment; a moment that never came counts as
// long ago.
bool AtLeastSince(const std::optional<engine::DateTime>& moment, double seconds) {
    return !moment || engine::Clock::Now().SecondsSince(*moment) >= seconds;
}

}  // namespace

void AppOpenAdTrigger::OnStart() {
    AppOpenAdManager::Instance().LoadAd();
    if (Config::OpenAdFirstShow && firstCheck) StartRoutine(FirstShowRoutine());
}

engine::Routine AppOpenAdTrigger::FirstShowRoutine() {
    float waited = 0.0f;
    while (Config::OpenAdFirstShow) {
        co_await engine::WaitSeconds{kFirstShowStepSeconds};
        waited += kFirstShowStepSeconds;
        if (Config::OpenAdFirstShow && AppOpenAdManager::Instance().ShowAdIfAvailable()) {
            Config::OpenAdFirstShow = false;
            Config::OpenAdStart = engine::Clock::Now();
            co_return;
        }
        if (waited >= kFirstShowWindowSeconds) co_return;
    }
}

void AppOpenAdTrigger::OnAppPause(bool paused) {
    if (paused) return;
    if (Config::ShowingRewardedAd || Config::ShowingIntersAd) return;
    if (!AtLeastSince(Config::OffIntersAdDt, kAfterAdvertSeconds) ||
        !AtLeastSince(Config::OffRewardedAdDt, kAfterAdvertSeconds)) {
        return;
    }
    engine::Log::Info("LoadAd Pause");
    AppOpenAdManager& manager = AppOpenAdManager::Instance();
    if (!Config::OpenAdFirstShow) {
        if (AtLeastSince(Config::OpenAdStart, kAfterFirstAppOpenSeconds))
            manager.ShowAdIfAvailable();
        return;
    }
    if (manager.ShowAdIfAvailable()) {
        Config::OpenAdFirstShow = false;
        Config::OpenAdStart = engine::Clock::Now();
    }
}

}  // namespace velkarn
