#pragma once

#include <functional>

namespace engine {

// A few threads for loading work started ahead of need (reading asset files, making the first
// pictures) while the main thread does something else, such as opening the window. Threads
// start with the work, up to kMostThreads, and end when none is left, so a game that has
// finished loading holds none; the program's end waits for those still running.
class Workers {
public:
    static void Post(std::function<void()> job);

    static constexpr unsigned kMostThreads = 4;
};

}  // namespace engine
