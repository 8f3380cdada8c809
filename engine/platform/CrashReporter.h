#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Keeps failure reports in the data folder for a developer to read ("crash-reports.log"). The
// file never grows past its bound: when a report would pass it, the file becomes
// "crash-reports.old.log" (replacing the one before) and a fresh file starts.
class CrashReporter {
public:
    CrashReporter(std::filesystem::path dataDir, std::size_t maxBytes);

    void Record(std::string_view text);
    void RecordException(const std::exception& e);

    const std::filesystem::path& file() const { return file_; }

private:
    void Append(std::string_view kind, std::string_view text);

    std::filesystem::path file_;
    std::filesystem::path old_;
    std::size_t maxBytes_;
};

}  // namespace engine
