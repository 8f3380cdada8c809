#pragma once

#include <exception>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Work given a thread of its own while the main thread does what only it may do (start SDL's
// video and open the window): the first scene is built and its first frame drawn meanwhile.
// The work has the log to itself; what the main thread logs in the meantime is held, and Join
// writes it after the work, as the log was when it was said. Whatever the work touches is the
// main thread's again once Join returns; calls it needed the main thread for wait in MainThread.
class BuildAhead {
public:
    explicit BuildAhead(std::function<bool()> work);
    // Waits for the work (an early return on the main thread must not leave it running).
    ~BuildAhead();
    BuildAhead(const BuildAhead&) = delete;
    BuildAhead& operator=(const BuildAhead&) = delete;

    // Waits for the work to end; answers what it answered, or throws what it threw. Once.
    bool Join();

private:
    void Wait();

    std::vector<HeldLogLine> held_;
    bool logEnabled_ = true;
    bool done_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

}  // namespace engine
