#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/Options.h"
#include "app/StorageSetup.h"
#include "app/TilemapSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/scenes/Scenes.h"

namespace {

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

bool PrepareDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "velkarn: cannot create the data folder " << dir << ": " << ec.message() << "\n";
        return false;
    }
    return true;
}

// Headless frames all last one sixtieth of a second, so a run with a seed repeats exactly.
void RunHeadless(engine::Engine& engine, const velkarn::Options& options) {
    for (long frame = 0; !engine.quitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        engine.Tick(kHeadlessFrameSeconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    velkarn::Options options;
    if (auto exitCode = velkarn::ParseOptions(argc, argv, options)) return *exitCode;
    if (!options.headless) {
        std::cerr << "velkarn: this build has no game window yet; run it with --headless\n";
        return 2;
    }
    if (options.seed) engine::Random::Seed(*options.seed);
    if (!PrepareDataDir(options.dataDir)) return 1;

    engine::Engine engine;
    velkarn::SetupStorage(options);
    velkarn::SetupTilemaps();
    velkarn::RegisterScenes(engine.scenes());
    if (!options.scene.empty() && !engine.scenes().LoadScene(options.scene)) return 2;
    RunHeadless(engine, options);
    return 0;
}
