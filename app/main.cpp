#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/AnimationList.h"
#include "app/AssetCheck.h"
#include "app/GameSystems.h"
#include "app/MapDescription.h"
#include "app/Options.h"
#include "app/PlatformSetup.h"
#include "app/Presentation.h"
#include "app/Simulation.h"
#include "app/SoundSetup.h"
#include "app/StorageSetup.h"
#include "app/TilemapSetup.h"
#include "app/TweenSetup.h"
#include "engine/anim/RigData.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/core/BuildAhead.h"
#include "engine/core/Engine.h"
#include "engine/core/HeapTrimmer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SandboxScene.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/ServiceObjects.h"

namespace {

bool PrepareDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "velkarn: cannot create the data folder " << dir << ": " << ec.message()
                  << "\n";
        return false;
    }
    return true;
}

std::optional<engine::PictureSize> ViewSize(std::optional<engine::Viewport> view) {
    if (!view) return std::nullopt;
    return engine::PictureSize{view->width, view->height};
}

}  // namespace

int main(int argc, char** argv) {
    engine::HeapTrimmer::GiveLargeBlocksTheirOwnPages();
    velkarn::Options options;
    if (auto exitCode = velkarn::ParseOptions(argc, argv, options)) return *exitCode;
    if (options.listAnimations) {
        engine::Resources::SetRoot(options.assetsDir);
        return velkarn::ListAnimations(std::cout);
    }
    if (!options.describeMap.empty()) {
        engine::Resources::SetRoot(options.assetsDir);
        return velkarn::DescribeMap(options.describeMap, options.assetsDir);
    }
    if (options.checkAssets) {
        engine::Resources::SetRoot(options.assetsDir);
        velkarn::SetupTilemaps();
        return velkarn::CheckAssets() == 0 ? 0 : 1;
    }
    if (options.seed) engine::Random::Seed(*options.seed);
    if (options.simulate) {
        if (options.dataDirGiven && !PrepareDataDir(options.dataDir)) return 1;
        return velkarn::RunSimulation(options, std::cout);
    }
    if (!PrepareDataDir(options.dataDir)) return 1;
    if (options.listNotifications) return velkarn::ListNotifications(options, std::cout);

    velkarn::Presentation presentation;
    if (auto exitCode = presentation.RefuseWithoutDisplay(options)) return *exitCode;
    engine::Engine engine;
    velkarn::SetupStorage(options);
    // Reading what the first scene needs (every fighter scene this rig) and making its first
    // pictures takes about as long as opening the window: do both at once.
    engine::RigData::Preload("rigs/fighter");
    const std::string& scene = options.scene.empty() ? velkarn::kStartScene : options.scene;
    const std::optional<engine::Viewport> view = presentation.ExpectedView(options);
    velkarn::PreloadScene(scene, ViewSize(view));
    // Building the scene and drawing its first frame takes about as long again: a thread of
    // its own does that while this one starts the display, opens the window and the sound.
    engine::BuildAhead built([&] {
        presentation.AddRenderSystem(engine, options, view);
        velkarn::UseStorage();
        velkarn::SetupTilemaps();
        velkarn::SetupTweens(engine);
        velkarn::AddGameSystems(engine);
        velkarn::SetupPlatform(engine, options);
        velkarn::SetupSoundAndInput(engine, options);
        velkarn::RegisterScenes(engine.scenes());
        velkarn::SandboxScene::arena = options.arena;
        velkarn::SandboxScene::passiveAi = options.passiveAi;
        velkarn::GameScene::arena = options.arena;
        if (!engine.scenes().LoadScene(scene)) return false;
        velkarn::AddServiceObjects(engine);
        presentation.RunFirstFrame(engine);
        return true;
    });
    // Opening the mixer holds the program loader's lock for milliseconds: started only once
    // the threads above exist, since making a thread needs that lock too.
    engine::MixerLibrary::OpenAhead();
    const std::optional<int> noWindow = presentation.Open(options);
    const auto sound = noWindow ? std::nullopt : velkarn::OpenSound(options);
    const bool sceneLoaded = built.Join();
    if (noWindow) return *noWindow;
    if (!sceneLoaded) return 2;
    velkarn::UseSound(engine, sound);
    return presentation.Run(engine, options);
}
