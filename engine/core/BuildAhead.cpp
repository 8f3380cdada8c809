/*
 * Runs one job on a second thread and hands its answer or exception back through Join, holding the
 * creating thread's log lines until then.
 */
#include "engine/core/BuildAhead.h"

#include <utility>

namespace engine {

BuildAhead::BuildAhead(std::function<bool()> work) : logEnabled_(Log::Enabled()) {
    Log::HoldOnThisThread(&held_);
    thread_ = std::thread([this, work = std::move(work)] {
        try {
            done_ = work();
        } catch (...) {
            // An exception that left the thread function would end the program.
            failure_ = std::current_exception();
        }
    });
}

BuildAhead::~BuildAhead() {
    // Not joinable after Join, so nothing is joined twice.
    if (thread_.joinable()) Wait();
}

bool BuildAhead::Join() {
    Wait();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return done_;
}

void BuildAhead::Wait() {
    thread_.join();
    Log::HoldOnThisThread(nullptr);
    Log::WriteHeld(held_, logEnabled_);
    held_.clear();
}

}  // namespace engine
