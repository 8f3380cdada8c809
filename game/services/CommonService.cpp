/*
 * Connects the app's start, pause and error log to the platform services. OnCreate claims the
 * process-wide instance and subscribes to the log, from which HandleException passes errors to the
 * crash reporter. OnStart then starts the social and attribution services and, if the scene asks
 * for it, the routine that waits for the notification service and schedules the reminder.
 * Callbacks that may come late hold an engine Ref and check it, since the component can be gone by
 * then.
 */
#include "game/services/CommonService.h"

#include "engine/core/DateTime.h"
#include "game/foundation/Singleton.h"
#include "game/services/PlatformAccess.h"

namespace velkarn {

namespace {

constexpr float kNotificationPollSeconds = 1.0f;
constexpr double kNotificationDelaySeconds = 24 * 3600.0;

engine::LocalNotification DailyNotification() {
    engine::LocalNotification n;
    n.id = CommonService::kDailyNotificationId;
    n.title = "Velkarn";
    n.body = "Can you solve puzzle";
    n.categoryId = "notification.category.default";
    // The first reminder comes a full day after scheduling, and scheduling again moves it: set at
    // 18:00 it is due at 18:00 tomorrow, but a new call at noon tomorrow puts it off to noon the
    // day after.
    n.fireTime = engine::Clock::Now().AddSeconds(kNotificationDelaySeconds);
    n.repeat = engine::NotificationRepeat::Daily;
    return n;
}

}  // namespace

void CommonService::OnCreate() {
    // A duplicate leaves before subscribing, so each error is recorded once; its logToken_ stays
    // 0, which OnDestroy takes as nothing to unsubscribe.
    if (!ClaimProcessInstance(instance, *this)) return;
    engine::Ref<CommonService> self = this;
    logToken_ = engine::Log::Subscribe(
        [self](const std::string& text, const std::string& stack, engine::LogType type) {
            if (auto* service = self.get()) service->HandleException(text, stack, type);
        });
}

void CommonService::OnDestroy() {
    if (logToken_) engine::Log::Unsubscribe(logToken_);
}

void CommonService::HandleException(const std::string& condition, const std::string& stackTrace,
                                    engine::LogType type) {
    // Info lines and warnings end here; only errors and exceptions become crash reports.
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    auto* platform = Platform();
    // The message says what went wrong; the stack alone (empty for a plain error) would not.
    if (platform) platform->crashReporter().Record(condition + "\n" + stackTrace);
}

void CommonService::OnAppPause(bool paused) {
    if (auto* platform = Platform()) platform->ads().SetPaused(paused);
}

void CommonService::OnStart() {
    if (instance.get() != this) return;
    if (!keepDiagnosticLog) engine::Log::SetEnabled(false);
    InitComponent();
    if (scheduleDailyNotification) ScheduleRepeatLocalNotification();
}

void CommonService::InitComponent() {
    engine::Log::Info("Begin InitComponent");
    auto* platform = Platform();
    if (!platform) return;
    // ActivateApp is called right away if the social service is already up, otherwise from
    // OnInitComplete. The attribution start below does not wait for either.
    if (platform->social().IsInitialized()) {
        platform->social().ActivateApp();
    } else {
        engine::Ref<CommonService> self = this;
        platform->social().Init([self] {
            if (auto* service = self.get()) service->OnInitComplete();
        });
    }
    platform->attribution().Start(
        {platform->settings().attributionToken, engine::AttributionEnvironment::Production, true});
    engine::Log::Info("End InitComponent");
}

void CommonService::OnInitComplete() {
    auto* platform = Platform();
    if (!platform) return;
    auto& social = platform->social();
    // The completion callback does not by itself mean success, so the state is asked again before
    // the app is activated.
    if (!social.IsInitialized()) {
        engine::Log::Info("Failed to Initialize the social SDK");
        return;
    }
    social.ActivateApp();
    engine::Log::Info(std::string("OnInitCompleteCalled IsLoggedIn='") +
                      (social.IsLoggedIn() ? "True" : "False") + "' IsInitialized='" +
                      (social.IsInitialized() ? "True" : "False") + "'");
}

void CommonService::ScheduleRepeatLocalNotification() {
    // Many calls still give one reminder a day: one routine waits, and the fixed id replaces.
    scheduleRoutine_.Stop();
    scheduleRoutine_ = StartRoutine(ScheduleRoutine());
}

engine::Routine CommonService::ScheduleRoutine() {
    for (;;) {
        // The wait comes before the check, so nothing is scheduled in the first second. A service
        // that is up after 2.5 s is found by the third check, at about 3 s. The loop has no limit
        // of its own: it ends on success or when the routine is stopped.
        co_await engine::WaitSeconds{kNotificationPollSeconds};
        auto* platform = Platform();
        bool ready = platform && platform->notifications().IsInitialized();
        engine::Log::Info(std::string("ScheduleRepeatLocalNotification isInit:") +
                          (ready ? "True" : "False"));
        if (ready) {
            platform->notifications().Schedule(DailyNotification());
            co_return;
        }
    }
}

}  // namespace velkarn
