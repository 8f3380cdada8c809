#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

// Awaitables of a timed routine.
struct WaitSeconds {
    float seconds;  // game time: scaled by the global time scale
};
struct WaitRealSeconds {
    float seconds;  // unscaled time
};
struct NextFrame {};
// Make the condition outside the co_await expression (in a function, or a named local):
// g++ 12 destroys the captures of a lambda written inside a co_await operand twice.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

// A timed routine: a coroutine that a component starts and the engine resumes after the frame
// ticks, on the first frame on which its wait is over. Write it as the numbered steps it runs:
//
//   engine::Routine Countdown() {
//       for (int i = 3; i > 0; --i) { Show(i); co_await engine::WaitSeconds{1.0f}; }
//   }
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, GameTime, RealTime, Condition, Child };

    // Awaiting another routine runs it as a step of this one; this one goes on when it ends.
    struct ChildAwaiter {
        bool finished;
        bool await_ready() const noexcept { return finished; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        std::function<bool()> condition;
        Handle child{};

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(const WaitUntil& w);
        ChildAwaiter await_transform(Routine routine);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_{};
};

// Names one started routine; stopping through it is safe after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> stopFlag) : stop_(std::move(stopFlag)) {}
    bool IsRunning() const { return stop_ && !*stop_; }
    void Stop() {
        if (stop_) *stop_ = true;
    }

private:
    std::shared_ptr<bool> stop_;  // shared with the scheduler; true once stopped or finished
};

}  // namespace engine
