/*
 * Turns argv into Options, or into an exit code when the program has to stop. CLI11 does the
 * parsing; whole numbers and sizes pass through callbacks that throw CLI::ValidationError, so a
 * bad value ends in the same catch as CLI11's own errors. Only after a good parse are the default
 * folders filled in and the asset folder checked, so --help and --version work without one.
 */
#include "app/Options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>
#include <system_error>

#include "app/AssetsFolder.h"

namespace velkarn {

namespace fs = std::filesystem;

// Smaller windows cannot show the controls; larger ones are not a real screen.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 8192;
// More frames than a 32-bit count holds would be over a year of play at 60 frames a second.
constexpr long kMaxFrames = std::numeric_limits<int>::max();
// A million matches take days even at a thousand times real time.
constexpr int kMaxSimulatedMatches = 1'000'000;
// A missing or wrong asset folder is a mistake in the command, as a bad argument is.
constexpr int kUsageExitCode = 2;

namespace {

// Reads a whole number from low to high; otherwise says in plain words what is wrong with it.
template <typename T>
std::optional<std::string> ReadWholeNumber(std::string_view text, T low, T high, T& out) {
    const std::string range = "from " + std::to_string(low) + " to " + std::to_string(high);
    if (text.empty()) return "needs a number " + range;
    // std::from_chars takes no leading plus, so one is dropped here: "+5" reads as 5, while a lone
    // "+" leaves no digits and is refused below.
    std::string_view digits = text.starts_with('+') ? text.substr(1) : text;
    long long value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the whole text: "12.5" stops at the dot and is refused. Twenty nines
    // are consumed to the end but overflow, so they pass this test and get the range message
    // instead.
    const bool whole = !digits.empty() && end == digits.data() + digits.size();
    if (error == std::errc::invalid_argument || !whole) {
        return "'" + std::string(text) + "' is not a whole number";
    }
    // Compared as long long before the cast to T; otherwise 4294967296 would wrap to 0 in a 32-bit
    // seed instead of being refused.
    if (error == std::errc::result_out_of_range || value < static_cast<long long>(low) ||
        value > static_cast<long long>(high)) {
        return std::string(text) + " is out of range; give a number " + range;
    }
    out = static_cast<T>(value);
    return std::nullopt;
}

// An empty path or name would quietly stand for the default (or for no such option at all).
const CLI::Validator kNotEmpty(
    [](std::string& text) { return text.empty() ? std::string("needs a value") : std::string(); },
    "", "not empty");

// The callback runs later, during app.parse, so the name and limits are captured by value, while
// out must outlive the parse. The number is read into a local first, so a refused one leaves out
// as it was.
template <typename T>
void AddWholeNumber(CLI::App& app, const std::string& name, std::optional<T>& out, T low, T high,
                    const std::string& help) {
    app.add_option_function<std::string>(
           name,
           [name, &out, low, high](const std::string& text) {
               T value{};
               if (auto problem = ReadWholeNumber(text, low, high, value)) {
                   throw CLI::ValidationError(name, *problem);
               }
               out = value;
           },
           help)
        ->type_name("N");
}

// WIDTHxHEIGHT, each side a whole number within what a screen can be.
void ReadSize(const std::string& text, Options& out) {
    // Splits at the first x, so "800x600x2" gives the height "600x2", which is refused as not a
    // whole number.
    const auto x = text.find('x');
    if (x == std::string::npos) {
        throw CLI::ValidationError("--size", "'" + text + "' must look like 2400x1080");
    }
    // Puts the side's name before the reader's message: "100x600" ends in "the width 100 is out of
    // range; give a number from 160 to 8192".
    auto readSide = [](const char* side, std::string_view digits, int& target) {
        if (auto problem = ReadWholeNumber(digits, kMinSide, kMaxSide, target)) {
            throw CLI::ValidationError("--size", std::string("the ") + side + " " + *problem);
        }
    };
    const std::string_view view(text);
    readSide("width", view.substr(0, x), out.width);
    // A bad side throws and ends the parse, so after a good one width and height are both set or
    // both 0. Code that tests only the width relies on this.
    readSide("height", view.substr(x + 1), out.height);
}

}  // namespace

// A variable that is set but empty counts as unset; used as it is, it would give a path relative
// to the current folder. With only HOME=/home/player the answer is
// /home/player/.local/share/velkarn.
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
    // On Linux this link names the running binary, even when the shell found it through PATH and
    // argv0 is a bare name. The fallback resolves argv0 against the current folder.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    for (const fs::path& candidate :
         {exe.parent_path() / "assets", exe.parent_path() / ".." / "share" / "velkarn" / "assets",
          fs::path(VELKARN_SOURCE_ASSETS)}) {
        // The first existing folder wins: beside the program, then the installed layout, then the
        // source tree. For /usr/bin/velkarn the second is /usr/bin/../share/velkarn/assets, which
        // comes back as /usr/share/velkarn/assets.
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec);
    }
    // No candidate exists, so the caller's folder check will name this path in its message.
    return VELKARN_SOURCE_ASSETS;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
    CLI::App app{"Velkarn: a side-view arena fighting game", "velkarn"};
    app.set_version_flag("--version", std::string("velkarn ") + VELKARN_VERSION);
    app.add_flag("--headless", out.headless, "Run without a window or sound");
    // T is deduced from the target and from both limits, which must agree; hence 1L here and
    // std::uint32_t{0} for the seed.
    AddWholeNumber(app, "--frames", out.frames, 1L, kMaxFrames, "Stop after this many frames");
    AddWholeNumber(app, "--seed", out.seed, std::uint32_t{0},
                   std::numeric_limits<std::uint32_t>::max(), "Seed of the random generator");
    // Since kNotEmpty refuses empty values, an empty string after the parse can only mean that the
    // option was not given.
    std::string dataDir, assetsDir, screenshot;
    app.add_option("--data-dir", dataDir,
                   "Where saved data lives (default: " + DefaultDataDir().string() + ")")
        ->check(kNotEmpty);
    app.add_option("--assets", assetsDir, "The asset folder (default: found next to the program)")
        ->check(kNotEmpty);
    app.add_option("--scene", out.scene, "The scene to start in")->check(kNotEmpty);
    AddWholeNumber(app, "--arena", out.arena, 1, 99,
                   "The arena the Sandbox and every match play (default: any)");
    app.add_flag("--passive-ai", out.passiveAi, "The Sandbox's AI fighters stand still to be hit");
    app.add_option("--screenshot", screenshot,
                   "Render offscreen for --frames frames, write a PNG and exit")
        ->check(kNotEmpty);
    app.add_option_function<std::string>(
           "--size", [&out](const std::string& text) { ReadSize(text, out); },
           "Window or screenshot size in pixels, WIDTHxHEIGHT")
        ->type_name("WxH");
    app.add_flag("--check-assets", out.checkAssets, "Load every asset, report problems, exit");
    std::string describeMap;
    app.add_option("--describe-map", describeMap,
                   "Scan one arena file (any path), print what it holds as JSON and exit")
        ->check(kNotEmpty);
    app.add_flag("--list-animations", out.listAnimations,
                 "Print every animation of the fighter rig and exit");
    app.add_flag("--notifications", out.listNotifications,
                 "Print the scheduled notifications and exit");
    app.add_flag("--offline", out.offline, "Play as if the network were unreachable");
    AddWholeNumber(app, "--simulate", out.simulate, 1, kMaxSimulatedMatches,
                   "Play this many whole matches headless, one JSON line each, and exit");
    app.add_flag("--keep-log", out.keepLog,
                 "Keep the diagnostic log on after the first frame (for developers)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help and --version as exceptions too; exit prints the fitting text and
        // answers 0 for them, and a nonzero code for real errors.
        return app.exit(e);
    }
    out.describeMap = describeMap;
    out.dataDirGiven = !dataDir.empty();
    out.dataDir = dataDir.empty() ? DefaultDataDir() : fs::path(dataDir);
    out.assetsDir = assetsDir.empty() ? DefaultAssetsDir(argv[0]) : fs::path(assetsDir);
    out.screenshot = screenshot;
    // Checked after the defaults are filled in, so a folder found by default is held to the same
    // test as one given with --assets.
    if (auto problem = AssetsFolderProblem(out.assetsDir)) {
        std::cerr << "velkarn: " << *problem << "\n";
        return kUsageExitCode;
    }
    return std::nullopt;
}

}  // namespace velkarn
