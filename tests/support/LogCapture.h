/*
 * Gathers logged errors and warnings into two lists a test can inspect. Construction silences the
 * stderr echo and subscribes; destruction unsubscribes and turns the echo on, whatever its state
 * was before.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

// Collects the errors and warnings logged while it lives, and keeps them off stderr.
class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEchoToStderr(false);
        token_ = engine::Log::Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) errors.push_back(text);
                if (type == engine::LogType::Warning) warnings.push_back(text);
            });
    }
    ~LogCapture() {
        engine::Log::Unsubscribe(token_);
        engine::Log::SetEchoToStderr(true);
    }
    // The subscribed callback holds this object's address, so a copy would collect nothing and
    // would unsubscribe the same token a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    int token_ = 0;
};
