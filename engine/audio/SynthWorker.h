#pragma once

#include <functional>

namespace engine {

// The one thread that synthesises sounds, so that making them never holds up a frame and never
// fills the process with short-lived threads. Jobs run in the order they were posted; the
// thread starts with the first job and is joined when the program ends.
class SynthWorker {
public:
    static void Post(std::function<void()> job);
};

}  // namespace engine
