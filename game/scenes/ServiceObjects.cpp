#include "game/scenes/ServiceObjects.h"

#include "engine/core/Engine.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppOpenAdTrigger.h"
#include "game/services/CommonService.h"

namespace velkarn {

void AddServiceObjects(engine::Engine& engine, bool firstAppOpenCheck) {
    // The first scene may have made them already (the splash does, to show the first app-open
    // advert); a second set would only remove itself again.
    if (AdsManager::instance) return;
    engine::GameObject& ads = engine.CreateObject("AdsManager");
    ads.AddComponent<AdsManager>();
    // On the persistent object, so that resuming shows an app-open advert on every screen.
    ads.AddComponent<AppOpenAdTrigger>().firstCheck = firstAppOpenCheck;
    engine.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    auto& common = engine.CreateObject("CommonService").AddComponent<CommonService>();
    common.scheduleDailyNotification = true;
}

}  // namespace velkarn
