#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread. Any thread may post; the platform services deliver the queue
// at the start of each frame, so a service's event never runs inside the call that caused it.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs what was posted before this call; work posted while it runs waits for the next one.
    void Deliver();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
