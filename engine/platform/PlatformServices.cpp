/*
 * Builds the services around a few shared parts and drives them from OnInput. The work queue,
 * network state and journal are declared before the services that receive them, so they are
 * constructed first and destroyed last; keep that order in the class.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/DeviceIdentity.h"

namespace engine {

PlatformServices::PlatformServices(Engine& engine, const SettingsData& settings,
                                   std::filesystem::path dataDir, bool offline)
    : engine_(engine),
      settings_(settings),
      network_(settings.networkReachable, offline),
      journal_(dataDir),
      crashReporter_(dataDir, settings.crashLogMaxBytes),
      analytics_(dataDir, settings.analytics, mainThread_),
      ads_(engine, settings.ads, network_, mainThread_),
      notifications_(dataDir, settings.notifications),
      storeReview_(engine, journal_),
      social_(settings.socialAppId, journal_, mainThread_),
      attribution_(journal_),
      deviceId_(DeviceIdentity::LoadOrCreate(dataDir)) {}

PlatformServices* PlatformServices::Of(const Engine& engine) {
    return engine.GetSystem<PlatformServices>();
}

void PlatformServices::OnInput() {
    // Unscaled: a game frozen under a rewarded advert still lets the advert run.
    const float seconds = engine_.time().unscaledDeltaTime;
    ads_.Tick(seconds);
    notifications_.Tick(seconds);
    storeReview_.Tick(seconds);
    // Comes after the ticks, so that work posted during them runs in this same call instead of a
    // frame later.
    mainThread_.Deliver();
}

}  // namespace engine
