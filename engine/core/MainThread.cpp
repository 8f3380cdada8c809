/*
 * Runs work at once when asked on the main thread; work from other threads is queued under a mutex
 * until RunHeld runs it in order.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Static objects are made on the thread that runs main, before it does.
const std::thread::id kMainThread = std::this_thread::get_id();

struct Held {
    std::mutex mutex;
    std::vector<std::function<void()>> calls;
};

Held& TheHeld() {
    static Held held;
    return held;
}

}  // namespace

bool MainThread::IsCurrent() {
    return std::this_thread::get_id() == kMainThread;
}

void MainThread::Call(std::function<void()> call) {
    if (IsCurrent()) {
        call();
        return;
    }
    Held& held = TheHeld();
    std::lock_guard lock(held.mutex);
    held.calls.push_back(std::move(call));
}

void MainThread::RunHeld() {
    Held& held = TheHeld();
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(held.mutex);
        // The queue is emptied under the lock but run after it is released, so other threads can
        // go on queuing meanwhile; what they add waits for the next RunHeld.
        calls = std::exchange(held.calls, {});
    }
    for (auto& call : calls) call();
}

}  // namespace engine
