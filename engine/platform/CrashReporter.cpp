/*
 * Both public calls go through Append, which stamps the text with the time and kind, then opens
 * the log anew for that one entry.
 */
#include "engine/platform/CrashReporter.h"

#include <fstream>
#include <system_error>

#include "engine/core/DateTime.h"

namespace engine {

CrashReporter::CrashReporter(std::filesystem::path dataDir, std::size_t maxBytes)
    : file_(dataDir / "crash-reports.log"),
      old_(dataDir / "crash-reports.old.log"),
      maxBytes_(maxBytes) {}

void CrashReporter::Record(std::string_view text) {
    Append("report", text);
}

void CrashReporter::RecordException(const std::exception& e) {
    Append("exception", e.what());
}

void CrashReporter::Append(std::string_view kind, std::string_view text) {
    std::string entry = "--- " + Clock::Now().Format("yyyy-MM-dd HH:mm:ss") + " " +
                        std::string(kind) + "\n" + std::string(text);
    if (entry.empty() || entry.back() != '\n') entry += '\n';
    // An entry that alone exceeds the bound is cut to fit, newline included: a bound of 100 keeps
    // 99 characters plus the newline.
    if (entry.size() > maxBytes_) entry = entry.substr(0, maxBytes_ - 1) + '\n';

    std::error_code ec;
    auto size = std::filesystem::file_size(file_, ec);
    // A missing file sets ec, so the first report skips the rename.
    if (!ec && size + entry.size() > maxBytes_) std::filesystem::rename(file_, old_, ec);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << entry;
}

}  // namespace engine
