/*
 * Makes the loaded settings current before adding the platform services, which are built from
 * Settings::Current(); the other order would hand them whatever was current before. Listing
 * notifications needs no engine, only the data folder.
 */
#include "app/PlatformSetup.h"

#include "engine/core/Engine.h"
#include "engine/platform/NotificationService.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "game/services/CommonService.h"

namespace velkarn {

void SetupPlatform(engine::Engine& engine, const Options& options) {
    engine::Settings::Use(engine::Settings::Load(engine::Settings::DefaultPath()));
    CommonService::keepDiagnosticLog = options.keepLog;
    engine.AddSystem<engine::PlatformServices>(engine, engine::Settings::Current(), options.dataDir,
                                               options.offline);
}

int ListNotifications(const Options& options, std::ostream& out) {
    auto scheduled = engine::NotificationService::ReadSchedule(options.dataDir);
    // An empty schedule is a normal answer: it prints this line, skips the loop and still exits
    // with 0.
    if (scheduled.empty()) out << "No notifications are scheduled.\n";
    for (const auto& n : scheduled) {
        out << n.fireTime.Format("yyyy-MM-dd HH:mm") << "  "
            << (n.repeat == engine::NotificationRepeat::Daily ? "daily  " : "once   ") << n.id
            << "  \"" << n.title << "\": " << n.body << "\n";
    }
    return 0;
}

}  // namespace velkarn
