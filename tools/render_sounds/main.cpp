// Renders every sound recipe to a WAV file, so that a person can listen to them, and prints
// each clip's length, peak and how long it took to synthesise.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/Sounds.h"
#include "engine/audio/WavFile.h"
#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
    CLI::App app{"Renders the game's sound recipes to WAV files"};
    std::string assets = VELKARN_SOURCE_ASSETS;
    std::string out = "sounds-wav";
    std::string only;
    app.add_option("--assets", assets, "The asset folder");
    app.add_option("--out", out, "Where the WAV files go");
    app.add_option("--only", only, "Render just this recipe (e.g. Jump)");
    // Returns from main by itself when the arguments don't parse or help is asked for.
    CLI11_PARSE(app, argc, argv);

    engine::Resources::SetRoot(assets);
    // With an error code the call reports failure instead of throwing; a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "render_sounds: cannot create %s: %s\n", out.c_str(),
                     ec.message().c_str());
        return 1;
    }
    int failures = 0;
    double totalMs = 0.0;
    for (const engine::AssetFile& file : engine::Resources::ListFolder("sounds", {".json"})) {
        if (!only.empty() && file.name != only) continue;
        // The clock spans only the load, so writing the WAV file doesn't count towards the time
        // shown. A steady clock is used because it can't jump when the system time is changed.
        const auto start = std::chrono::steady_clock::now();
        auto clip = engine::Sounds::Load("sounds/" + file.name);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        totalMs += ms;
        // The null test comes first so that a clip that failed to load is never dereferenced. A
        // failure is counted and the loop moves on, so one bad recipe doesn't keep the rest from
        // being rendered; its time is already in the total.
        if (!clip || !engine::WriteWav(*clip, std::filesystem::path(out) / (file.name + ".wav"))) {
            ++failures;
            continue;
        }
        std::printf("%-18s %7.2f s  peak %.2f  %7.1f ms\n", file.name.c_str(), clip->length(),
                    clip->peak(), ms);
    }
    std::printf("synthesised in %.1f ms; WAV files in %s\n", totalMs, out.c_str());
    // A single failed recipe is enough to make the exit code 1.
    return failures == 0 ? 0 : 1;
}
