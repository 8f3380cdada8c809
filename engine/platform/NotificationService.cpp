/*
 * Keeps a list of dated notifications in memory and writes it to a JSON file whenever Schedule or
 * Tick changes it. Tick first counts down a start-up delay, then about once a second compares each
 * fire time with the clock, delivers what is due, and either moves the entry on by whole days or
 * drops it. Delivery tries the presenter, by default a spawned notify-send process, and falls back
 * to the log. The ids of those processes are kept so that later ticks and the destructor can
 * collect them.
 */
#include "engine/platform/NotificationService.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/ReplaceFile.h"

extern char** environ;

namespace engine {

namespace {

constexpr const char* kFileName = "notifications.json";
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";
constexpr float kCheckEverySeconds = 1.0f;
constexpr double kDaySeconds = 86400.0;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // Without a PATH the answer is false, so no default presenter is set and deliveries go to the
    // log.
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

nlohmann::json ToJson(const LocalNotification& n) {
    return {{"id", n.id},
            {"title", n.title},
            {"body", n.body},
            {"categoryId", n.categoryId},
            {"fireTime", n.fireTime.Format(kTimeFormat)},
            {"repeat", n.repeat == NotificationRepeat::Daily ? "daily" : "none"}};
}

std::optional<LocalNotification> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    LocalNotification n;
    n.id = j.value("id", "");
    n.title = j.value("title", "");
    n.body = j.value("body", "");
    n.categoryId = j.value("categoryId", "");
    auto when = DateTime::Parse(j.value("fireTime", ""), kTimeFormat);
    // An entry without an id or a readable time is dropped; other missing fields become empty text
    // or no repeat.
    if (n.id.empty() || !when) return std::nullopt;
    n.fireTime = *when;
    n.repeat =
        j.value("repeat", "none") == "daily" ? NotificationRepeat::Daily : NotificationRepeat::None;
    return n;
}

}  // namespace

NotificationService::NotificationService(std::filesystem::path dataDir,
                                         NotificationSettings settings)
    : file_(dataDir / kFileName),
      settings_(settings),
      scheduled_(ReadSchedule(dataDir)),
      startupLeft_(settings.readyAfterSeconds) {
    // notify-send is started with its arguments as they are: no shell reads the texts.
    if (settings_.desktop && OnPath("notify-send")) {
        // The lambda keeps this, which stays valid because the service can be neither copied nor
        // moved.
        presenter_ = [this](const LocalNotification& n) {
            std::vector<std::string> args = {"notify-send", "--app-name=Velkarn", n.title, n.body};
            std::vector<char*> argv;
            // The pointers lead into args, so args must be complete before this loop and outlive
            // the spawn; the array has to end in a null pointer.
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            if (posix_spawnp(&pid, "notify-send", nullptr, nullptr, argv.data(), environ) != 0)
                return false;
            // A process that started counts as shown; its exit status is not looked at.
            desktopProcesses_.push_back(pid);
            return true;
        };
    }
}

NotificationService::~NotificationService() {
    // Waits for each process still listed, so none is left as a zombie.
    for (int pid : desktopProcesses_) waitpid(pid, nullptr, 0);
}

std::vector<LocalNotification> NotificationService::ReadSchedule(
    const std::filesystem::path& dataDir) {
    std::vector<LocalNotification> out;
    std::ifstream in(dataDir / kFileName);
    if (!in) return out;
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        Log::Warning("the notification schedule " + (dataDir / kFileName).string() +
                     " is damaged; starting an empty one");
        return out;
    }
    for (const auto& entry : doc) {
        if (auto n = FromJson(entry)) out.push_back(*n);
    }
    return out;
}

void NotificationService::Schedule(const LocalNotification& notification) {
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.id == notification.id; });
    scheduled_.push_back(notification);
    Save();
}

void NotificationService::Tick(float realSeconds) {
    ReapDesktopProcesses();
    if (!initialized_) {
        startupLeft_ -= realSeconds;
        // The tick that ends the start-up delivers nothing; the first check needs another full
        // second of ticks.
        initialized_ = startupLeft_ <= 0.0f;
        return;
    }
    sinceCheck_ += realSeconds;
    if (sinceCheck_ < kCheckEverySeconds) return;
    // The excess is dropped: with ticks of 0.4 s the check comes on every third one, at 1.2 s.
    sinceCheck_ = 0.0f;

    const DateTime now = Clock::Now();
    bool changed = false;
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->fireTime > now) {
            ++it;
            continue;
        }
        Deliver(*it);
        changed = true;
        if (it->repeat == NotificationRepeat::Daily) {
            // A game that was closed for days shows one notification, not one per missed day.
            while (it->fireTime <= now) it->fireTime = it->fireTime.AddSeconds(kDaySeconds);
            ++it;
        } else {
            it = scheduled_.erase(it);
        }
    }
    if (changed) Save();
}

void NotificationService::Deliver(const LocalNotification& n) {
    if (presenter_ && presenter_(n)) return;
    Log::Info("notification: " + n.title + " - " + n.body);
}

void NotificationService::Save() const {
    nlohmann::json doc = nlohmann::json::array();
    for (const auto& n : scheduled_) doc.push_back(ToJson(n));
    if (ReplaceFile(file_, doc.dump(2) + '\n'))
        Log::Warning("cannot save the notification schedule " + file_.string());
}

void NotificationService::ReapDesktopProcesses() {
    // waitpid answers 0 while the process still runs; a collected process or an error both take
    // the id off the list.
    std::erase_if(desktopProcesses_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
