/*
 * Runs a callback so that whatever it throws ends here as a crash report, with the exception's
 * details when it is a std::exception.
 */
#include "game/services/PlatformAccess.h"

#include <exception>

namespace velkarn {

void RunReported(const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        if (auto* platform = Platform()) platform->crashReporter().RecordException(e);
    } catch (...) {
        if (auto* platform = Platform()) platform->crashReporter().Record("unknown exception");
    }
}

}  // namespace velkarn
