/*
 * Appends each request to a log file as one line of JSON, opening the file anew for every Record.
 */
#include "engine/platform/ServiceJournal.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"

namespace engine {

ServiceJournal::ServiceJournal(std::filesystem::path dataDir)
    : file_(std::move(dataDir) / "services.jsonl") {}

void ServiceJournal::Record(const std::string& service, const std::string& request,
                            const std::vector<std::pair<std::string, std::string>>& details) {
    nlohmann::ordered_json line = {{"time", Clock::Now().Format("yyyy-MM-dd HH:mm:ss")},
                                   {"service", service},
                                   {"request", request}};
    // Insertion order is kept, so details follow the three fixed fields; a detail named like one
    // of them replaces its value.
    for (const auto& [key, value] : details) line[key] = value;
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
}

}  // namespace engine
