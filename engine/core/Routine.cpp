/*
 * Turns each co_await into a wait recorded in the promise: a kind, with a deadline, condition or
 * child where it needs one. Exceptions that leave a routine end in the log. A Routine owns its
 * coroutine until Release gives the handle away.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("A timed routine threw an unknown exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = WaitKind::GameTime;
    // An absolute time on the scaled clock: at 12.0, a wait of 1.5 seconds gives 13.5.
    until = Time::timeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = WaitKind::RealTime;
    until = Time::unscaledTimeAsDouble() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const WaitUntil& w) {
    wait = WaitKind::Condition;
    condition = w.condition;
    return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine routine) {
    Handle h = routine.Release();
    // An empty routine counts as finished, so the awaiting one goes on without suspending.
    if (!h) return {true};
    h.resume();  // up to its first wait, as a routine started on its own would
    if (h.done()) {
        h.destroy();
        return {true};
    }
    // From here the promise owns the child, and its destructor destroys it along with this
    // routine.
    child = h;
    wait = WaitKind::Child;
    return {false};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace engine
