#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

// A line kept back from the log, to be written later by another thread.
struct HeldLogLine {
    LogType type = LogType::Log;
    std::string text;
};

// The game's diagnostic log. Messages go to stderr through spdlog and to every subscriber
// (the crash reporter listens here). Once switched off, nothing is written and only errors and
// exceptions, with their stack text, are still delivered.
class Log {
public:
    using Subscriber =
        std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(const std::exception& e);

    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Returns a token for Unsubscribe.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int token);

    // Tests and tools keep stderr quiet without turning delivery off.
    static void SetEchoToStderr(bool echo);

    // Work done ahead on a worker thread logs into `lines` while this is set on that thread
    // (null stops it), and the thread that takes the work writes them with WriteHeld: so the
    // log and its subscribers are only ever used by one thread, and the lines come out when
    // and where the work's result is used, as if it had been done there.
    static void HoldOnThisThread(std::vector<HeldLogLine>* lines);
    // `enabledThen`: write them as the log was when they were said, not as it is now.
    static void WriteHeld(const std::vector<HeldLogLine>& lines,
                          std::optional<bool> enabledThen = std::nullopt);

private:
    static void Write(LogType type, std::string_view text);
    static void Write(LogType type, std::string_view text, bool enabled);
};

}  // namespace engine
