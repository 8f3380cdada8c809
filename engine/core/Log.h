#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Log, Warning, Error, Exception };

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

private:
    static void Write(LogType type, std::string_view text);
};

}  // namespace engine
