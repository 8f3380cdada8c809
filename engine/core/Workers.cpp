/*
 * Runs posted jobs on detached threads that share one queue. A post starts another thread while
 * fewer than the limit run, and a thread leaves once it finds the queue empty. One mutex guards
 * both the queue and the thread count.
 */
#include "engine/core/Workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

namespace {

class Pool {
public:
    ~Pool() {
        // Detached threads still use this pool, so it must outlive them.
        std::unique_lock lock(mutex_);
        jobs_.clear();  // nobody is left to take what they would make
        idle_.wait(lock, [this] { return running_ == 0; });
    }

    void Post(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // With 8 cores the limit is min(4, 7) = 4, with 2 cores it is 1.
        if (running_ < std::min(Workers::kMostThreads, Usable())) {
            ++running_;
            std::thread([this] { Run(); }).detach();
        }
    }

private:
    // One core stays with the thread that posted the work.
    static unsigned Usable() { return std::max(1u, std::thread::hardware_concurrency() - 1); }

    void Run() {
        std::unique_lock lock(mutex_);
        while (!jobs_.empty()) {
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            // Jobs run unlocked, so a job may itself post more work.
            lock.unlock();
            job();
            lock.lock();
        }
        // Counted down under the same lock that saw the empty queue, so a new post cannot rely on
        // a thread that is leaving.
        --running_;
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    unsigned running_ = 0;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void Workers::Post(std::function<void()> job) {
    ThePool().Post(std::move(job));
}

}  // namespace engine
