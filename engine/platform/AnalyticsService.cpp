#include "engine/platform/AnalyticsService.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// A power cut can leave the last line unfinished. Cutting the file back to its last whole
// line keeps every line readable as JSON.
void DropUnfinishedLine(int fd) {
    off_t end = lseek(fd, 0, SEEK_END);
    off_t keep = end;
    char c = 0;
    while (keep > 0 && pread(fd, &c, 1, keep - 1) == 1 && c != '\n') --keep;
    if (keep != end && ftruncate(fd, keep) != 0) Log::Warning("cannot tidy the analytics file");
}

}  // namespace

AnalyticsService::AnalyticsService(std::filesystem::path dataDir, AnalyticsSettings settings,
                                   MainThreadQueue& mainThread)
    : file_(dataDir / "analytics.jsonl"), settings_(settings), mainThread_(mainThread) {}

AnalyticsService::~AnalyticsService() {
    if (worker_.joinable()) worker_.join();
    if (fd_ >= 0) close(fd_);
}

DependencyStatus AnalyticsService::Check() {
    if (!settings_.enabled || settings_.failDependencyCheck) return DependencyStatus::Unavailable;
    int fd = open(file_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return DependencyStatus::Unavailable;
    DropUnfinishedLine(fd);
    fd_ = fd;
    return DependencyStatus::Available;
}

void AnalyticsService::CheckDependencies(std::function<void(DependencyStatus)> done) {
    if (worker_.joinable()) worker_.join();  // a second check waits for the first
    worker_ = std::thread([this, done = std::move(done)] {
        DependencyStatus status = Check();
        mainThread_.Post([this, status, done] {
            available_ = status == DependencyStatus::Available;
            if (done) done(status);
        });
    });
}

void AnalyticsService::LogEvent(const std::string& name,
                                const std::vector<AnalyticsParameter>& parameters) {
    if (!available_ || fd_ < 0) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) params[key] = value;
    nlohmann::ordered_json line = {{"time", Clock::Now().Format("yyyy-MM-dd HH:mm:ss")},
                                   {"event", name},
                                   {"parameters", params}};
    std::string text = line.dump() + "\n";
    // One write of the whole line on an append-only descriptor: a killed process leaves the
    // line entirely there or entirely absent.
    if (write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        Log::Warning("cannot write to the analytics file " + file_.string());
    }
}

}  // namespace engine
