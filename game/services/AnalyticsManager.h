#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/platform/AnalyticsService.h"

namespace velkarn {

// The game's only door to analytics. Every event is dropped unless the service has said it is
// ready and the network is reachable; nothing is queued for later.
class AnalyticsManager : public engine::Component {
public:
    static inline engine::Ref<AnalyticsManager> instance;

    bool inited = false;

    void OnCreate() override;
    void OnStart() override;

    void LogStartGame();
    void LogWin();
    void LogLoose();
    void LogShowOpenAd();
    void LogClickBanner(const std::string& place);
    void LogRate(const std::string& eventName);
    void LogShowRewardedAd(const std::string& eventName);
    void LogShowIntersAd(const std::string& eventName, int level);

    // "FirstLogin" is written in this one form whatever the locale.
    static constexpr const char* kFirstLoginFormat = "yyyy-MM-dd";
    // Reads "FirstLogin" in that form, or in the short date forms of common locales.
    static std::optional<engine::DateTime> ParseFirstLogin(const std::string& text);

private:
    void OnDependencyStatus(engine::DependencyStatus status);
    void ReportRetention();
    void Send(const std::string& name, const std::vector<engine::AnalyticsParameter>& parameters);
    void SendWithIdentifier(const std::string& name,
                            std::vector<engine::AnalyticsParameter> parameters = {});
};

}  // namespace velkarn
