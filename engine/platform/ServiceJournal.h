#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What the local social, attribution and store review services were asked to do, one JSON
// line each in "services.jsonl" in the data folder: {"time", "service", "request", ...}.
class ServiceJournal {
public:
    explicit ServiceJournal(std::filesystem::path dataDir);

    void Record(const std::string& service, const std::string& request,
                const std::vector<std::pair<std::string, std::string>>& details = {});

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

}  // namespace engine
