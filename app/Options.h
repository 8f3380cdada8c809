#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace velkarn {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::optional<std::uint32_t> seed;
    std::filesystem::path dataDir;
    bool dataDirGiven = false;  // --data-dir was on the command line
    std::filesystem::path assetsDir;
    std::string scene;
    std::optional<int> arena;  // the arena the Sandbox plays; none: any
    bool passiveAi = false;    // the Sandbox's AI fighters stand still
    std::filesystem::path screenshot;
    // Output size in pixels of the window or the screenshot (default: the reference 1280x720).
    int width = 0;
    int height = 0;
    bool checkAssets = false;
    std::filesystem::path describeMap;  // an arena file whose scan to print
    bool listAnimations = false;
    bool listNotifications = false;
    bool offline = false;         // the network counts as unreachable
    bool keepLog = false;         // the diagnostic log stays on after the first frame
    std::optional<int> simulate;  // play this many matches headless and report on them

    // Frames go to a window (and sound to a device): neither --headless nor --screenshot.
    bool WantsWindow() const { return !headless && screenshot.empty(); }
};

// Parses argv. Returns an exit code when the program should stop at once (--help, --version,
// a bad argument), after printing what it has to say.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

std::filesystem::path DefaultDataDir();
std::filesystem::path DefaultAssetsDir(const char* argv0);

}  // namespace velkarn
