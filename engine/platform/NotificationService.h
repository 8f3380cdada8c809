#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/platform/Settings.h"

namespace engine {

enum class NotificationRepeat { None, Daily };

struct LocalNotification {
    std::string id;  // a notification with the same id replaces the one scheduled before
    std::string title;
    std::string body;
    std::string categoryId;
    DateTime fireTime;  // local time of the next delivery
    NotificationRepeat repeat = NotificationRepeat::None;
};

// Local notifications, kept in "notifications.json" in the data folder so that they outlive
// the run. While the game runs, a due notification goes to the desktop's notification service
// (notify-send) where there is one, and to the log where there is not.
class NotificationService {
public:
    // Shows a due notification; answers whether something showed it.
    using Presenter = std::function<bool(const LocalNotification&)>;

    NotificationService(std::filesystem::path dataDir, NotificationSettings settings);
    ~NotificationService();
    NotificationService(const NotificationService&) = delete;
    NotificationService& operator=(const NotificationService&) = delete;

    // The service needs a moment to start, as a phone's does.
    bool IsInitialized() const { return initialized_; }
    void Schedule(const LocalNotification& notification);
    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }

    // Real time passes: starts the service and delivers what is due by the wall clock.
    void Tick(float realSeconds);
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }

    // The saved schedule of a data folder (for `velkarn --notifications`).
    static std::vector<LocalNotification> ReadSchedule(const std::filesystem::path& dataDir);

private:
    void Deliver(const LocalNotification& notification);
    void Save() const;
    void ReapDesktopProcesses();

    std::filesystem::path file_;
    NotificationSettings settings_;
    std::vector<LocalNotification> scheduled_;
    Presenter presenter_;
    std::vector<int> desktopProcesses_;
    float startupLeft_;
    float sinceCheck_ = 0.0f;
    bool initialized_ = false;
};

}  // namespace engine
