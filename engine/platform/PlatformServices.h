#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/System.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/CrashReporter.h"
#include "engine/platform/HouseAdNetwork.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/ServiceJournal.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/StoreReview.h"

namespace engine {

class Engine;

// The phone services of the desktop build, all in one engine system. At the start of every
// frame it lets real time pass for them and then delivers what they handed to the main thread.
//
//   auto& platform = engine.AddSystem<PlatformServices>(engine, settings, dataDir, offline);
//   PlatformServices::Of(engine)->ads().ShowRewarded();
class PlatformServices : public System {
public:
    PlatformServices(Engine& engine, const SettingsData& settings, std::filesystem::path dataDir,
                     bool offline);

    // The services of the engine, or none when it has not been given any.
    static PlatformServices* Of(const Engine& engine);

    NetworkReachability& network() { return network_; }
    HouseAdNetwork& ads() { return ads_; }
    AnalyticsService& analytics() { return analytics_; }
    CrashReporter& crashReporter() { return crashReporter_; }
    NotificationService& notifications() { return notifications_; }
    StoreReview& storeReview() { return storeReview_; }
    SocialSdk& social() { return social_; }
    AttributionService& attribution() { return attribution_; }
    ServiceJournal& journal() { return journal_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    const std::string& deviceUniqueIdentifier() const { return deviceId_; }
    const SettingsData& settings() const { return settings_; }

    void OnInput() override;

private:
    Engine& engine_;
    SettingsData settings_;
    MainThreadQueue mainThread_;
    NetworkReachability network_;
    ServiceJournal journal_;
    CrashReporter crashReporter_;
    AnalyticsService analytics_;
    HouseAdNetwork ads_;
    NotificationService notifications_;
    StoreReview storeReview_;
    SocialSdk social_;
    AttributionService attribution_;
    std::string deviceId_;
};

}  // namespace engine
