#include "app/Options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>

namespace velkarn {

namespace fs = std::filesystem;

// Smaller windows cannot show the controls; larger ones are not a real screen.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 8192;

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "velkarn";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "velkarn";
    }
    return fs::current_path() / "velkarn-data";
}

fs::path DefaultAssetsDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    for (const fs::path& candidate :
         {exe.parent_path() / "assets", exe.parent_path() / ".." / "share" / "velkarn" / "assets",
          fs::path(VELKARN_SOURCE_ASSETS)}) {
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
    }
    return VELKARN_SOURCE_ASSETS;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App app{"Velkarn: a side-view arena fighting game"};
    app.set_version_flag("--version", std::string("velkarn ") + VELKARN_VERSION);
    app.add_flag("--headless", out.headless, "Run without a window or sound");
    long frames = 0;
    auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames")
                          ->check(CLI::PositiveNumber);
    std::uint32_t seed = 0;
    auto* seedOpt = app.add_option("--seed", seed, "Seed of the random generator");
    std::string dataDir, assetsDir, screenshot;
    app.add_option("--data-dir", dataDir,
                   "Where saved data lives (default: " + DefaultDataDir().string() + ")");
    app.add_option("--assets", assetsDir, "The asset folder (default: found next to the program)");
    app.add_option("--scene", out.scene, "The scene to start in");
    app.add_option("--screenshot", screenshot,
                   "Render offscreen for --frames frames, write a PNG and exit");
    std::string size;
    app.add_option("--size", size, "Window or screenshot size in pixels, WIDTHxHEIGHT")
        ->check([](const std::string& text) -> std::string {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' ||
                w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide) {
                return "size must look like 2400x1080, each side " + std::to_string(kMinSide) +
                       " to " + std::to_string(kMaxSide);
            }
            return {};
        });
    app.add_flag("--check-assets", out.checkAssets, "Load every asset, report problems, exit");
    app.add_flag("--list-animations", out.listAnimations,
                 "Print every animation of the fighter rig and exit");
    app.add_flag("--notifications", out.listNotifications,
                 "Print the scheduled notifications and exit");
    app.add_flag("--offline", out.offline, "Play as if the network were unreachable");
    app.add_flag("--keep-log", out.keepLog,
                 "Keep the diagnostic log on after the first frame (for developers)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (*framesOpt) out.frames = frames;
    if (*seedOpt) out.seed = seed;
    out.dataDir = dataDir.empty() ? DefaultDataDir() : fs::path(dataDir);
    out.assetsDir = assetsDir.empty() ? DefaultAssetsDir(argv[0]) : fs::path(assetsDir);
    out.screenshot = screenshot;
    if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &out.width, &out.height);
    return std::nullopt;
}

}  // namespace velkarn
