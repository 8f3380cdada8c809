#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Settings.h"

namespace engine {

enum class DependencyStatus { Available, Unavailable };

// One analytics event parameter: a name and its text value.
using AnalyticsParameter = std::pair<std::string, std::string>;

// The analytics sink: every event becomes one JSON line in "analytics.jsonl" in the data
// folder, {"time":..., "event":..., "parameters":{...}} with the parameters in their order.
// Events are sent only after the dependency check has answered Available.
class AnalyticsService {
public:
    AnalyticsService(std::filesystem::path dataDir, AnalyticsSettings settings,
                     MainThreadQueue& mainThread);
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // Checks on a worker thread that the sink can be written; the answer comes on the main
    // thread, at the start of a later frame.
    void CheckDependencies(std::function<void(DependencyStatus)> done);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

    bool available() const { return available_; }
    const std::filesystem::path& file() const { return file_; }

private:
    DependencyStatus Check();

    std::filesystem::path file_;
    AnalyticsSettings settings_;
    MainThreadQueue& mainThread_;
    std::thread worker_;
    int fd_ = -1;
    bool available_ = false;  // main thread only
};

}  // namespace engine
