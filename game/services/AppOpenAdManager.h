#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/platform/HouseAdNetwork.h"

namespace velkarn {

// Loads and shows the full-screen advert that covers the app when it starts or comes back.
// A plain object for the whole process, made on first use of Instance().
class AppOpenAdManager {
public:
    using Hook = std::function<void()>;

    // The splash sets these.
    static inline Hook ClosedAd;
    static inline Hook FailedShowAd;
    static inline Hook ShowedAd;

    // A loaded advert is not shown once it is this old.
    static constexpr double kMaxAdAgeSeconds = 4 * 3600.0;

    static AppOpenAdManager& Instance();
    // Back to a fresh process's state (tests only).
    static void Reset();

    // The app-open ad unit id, from the settings.
    static std::string AD_UNIT_ID();

    bool IsAdAvailable() const;
    void LoadAd();
    // Answers whether an advert was shown.
    bool ShowAdIfAvailable();

    bool isShowingAd = false;
    engine::DateTime loadTime;  // UTC

private:
    void AdLoaded(std::shared_ptr<engine::AppOpenAd> loaded, const std::string& error);
    void DismissedEvent();
    void FailedToPresentEvent(const std::string& error);
    void PresentedEvent();

    std::shared_ptr<engine::AppOpenAd> ad;
    std::weak_ptr<AppOpenAdManager> self_;
};

}  // namespace velkarn
