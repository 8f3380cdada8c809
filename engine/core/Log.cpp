/*
 * Sends log lines to a coloured stderr logger and to subscribers, adding a stack trace to errors
 * and exceptions. While a thread has a hold list set, its lines are stored there instead, and
 * WriteHeld later plays them back through the same path.
 */
#include "engine/core/Log.h"

#include <execinfo.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>

namespace engine {

namespace {

struct LogState {
    bool enabled = true;
    bool echo = true;
    int nextToken = 1;
    std::map<int, Log::Subscriber> subscribers;
    std::shared_ptr<spdlog::logger> sink = spdlog::stderr_color_mt("velkarn");
};

// Null means lines go straight out. The vector belongs to the caller and must outlive the hold.
thread_local std::vector<HeldLogLine>* held = nullptr;

// Built on first use, so logging also works from other static initialisers.
LogState& State() {
    static LogState state;
    return state;
}

std::string CaptureStackTrace() {
    void* frames[32];
    int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    std::string trace;
    // Skip the logger's own frames.
    for (int i = 3; i < count && symbols; ++i) {
        trace += symbols[i];
        trace += '\n';
    }
    // The symbols come as one block, so one free releases them all; on failure the pointer is null
    // and the trace stays empty.
    std::free(symbols);
    return trace;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogType::Log, text);
}
void Log::Warning(std::string_view text) {
    Write(LogType::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogType::Error, text);
}
void Log::Exception(const std::exception& e) {
    Write(LogType::Exception, e.what());
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::Enabled() {
    return State().enabled;
}
void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

int Log::Subscribe(Subscriber subscriber) {
    LogState& s = State();
    s.subscribers.emplace(s.nextToken, std::move(subscriber));
    return s.nextToken++;
}

void Log::Unsubscribe(int token) {
    State().subscribers.erase(token);
}

void Log::HoldOnThisThread(std::vector<HeldLogLine>* lines) {
    held = lines;
}

void Log::WriteHeld(const std::vector<HeldLogLine>& lines, std::optional<bool> enabledThen) {
    // If this thread is itself holding, the lines move to its list and enabledThen is dropped; the
    // later playback decides.
    if (held) {
        held->insert(held->end(), lines.begin(), lines.end());
        return;
    }
    for (const HeldLogLine& line : lines) {
        // Without enabledThen, lines are judged by the switch as it stands now, not as it stood
        // when they were held.
        Write(line.type, line.text, enabledThen.value_or(State().enabled));
    }
}

void Log::Write(LogType type, std::string_view text) {
    if (held) {
        held->push_back({type, std::string(text)});
        return;
    }
    Write(type, text, State().enabled);
}

// With enabled false, a Warning stops at the first check, while an Error skips stderr but still
// reaches subscribers with its trace.
void Log::Write(LogType type, std::string_view text, bool enabled) {
    LogState& s = State();
    const bool failure = type == LogType::Error || type == LogType::Exception;
    // A log switched off keeps quiet but still hands failures on: the crash reporter listens
    // for the whole run, not only for the first frame.
    if (!enabled && !failure) return;
    if (s.echo && enabled) {
        switch (type) {
            case LogType::Log:
                s.sink->info("{}", text);
                break;
            case LogType::Warning:
                s.sink->warn("{}", text);
                break;
            case LogType::Error:
            case LogType::Exception:
                s.sink->error("{}", text);
                break;
        }
    }
    // Leaving here spares the message copy and the costly stack walk when nobody listens.
    if (s.subscribers.empty()) return;
    std::string message(text);
    std::string trace = failure ? CaptureStackTrace() : "";
    // Copy so that a subscriber may unsubscribe itself while being called.
    auto subscribers = s.subscribers;
    // A subscriber removed by an earlier one in this loop still gets this message, and one added
    // meanwhile waits for the next.
    for (auto& [token, subscriber] : subscribers) subscriber(message, trace, type);
}

}  // namespace engine
