#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace velkarn {

// Wires the app to the services that need no game logic: error reports, the social and
// attribution starts, pause and resume for the ad service, the daily notification.
class CommonService : public engine::Component {
public:
    static inline engine::Ref<CommonService> instance;
    // Developers keep the diagnostic log after the first frame (--keep-log).
    static inline bool keepDiagnosticLog = false;

    // The daily reminder; its fixed id makes a new schedule replace the one before.
    static constexpr const char* kDailyNotificationId = "daily-reminder";

    // Scene data: schedule the daily reminder on the first frame.
    bool scheduleDailyNotification = false;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

    void HandleException(const std::string& condition, const std::string& stackTrace,
                         engine::LogType type);
    void InitComponent();
    void OnInitComplete();
    void ScheduleRepeatLocalNotification();

private:
    engine::Routine ScheduleRoutine();

    int logToken_ = 0;
    engine::RoutineHandle scheduleRoutine_;
};

}  // namespace velkarn
