#pragma once

#include <functional>

namespace engine {

// SDL's video, its events and pads, and the starting of its subsystems belong to the main
// thread: phones and macOS allow them nowhere else, and SDL starts subsystems unguarded. Work on
// another thread that needs one of them (the first scene is built and drawn on its own thread
// while the main thread opens the window) hands it here: it runs at once on the main thread,
// and is held until the main thread runs what was held otherwise, in the order asked.
class MainThread {
public:
    static bool IsCurrent();
    static void Call(std::function<void()> call);
    // Main thread only: runs what other threads have asked for so far.
    static void RunHeld();
};

}  // namespace engine
