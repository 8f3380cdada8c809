/*
 * Plays a run of whole matches in one engine, writing a JSON line after each and a summary at the
 * end. RunSimulation settles the process-wide state first (asset root, log switch, preference
 * store), then builds the engine with its systems and scenes and hands it to one MatchSimulator
 * for the whole run. Since the matches share that engine, the Leftovers snapshot from an early
 * match can be set against the one taken at the end to show whether memory, pooled objects or
 * listeners keep growing.
 */
#include "app/Simulation.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/GameSystems.h"
#include "app/TilemapSetup.h"
#include "app/TweenSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/resources/Resources.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/ObjectPool.h"
#include "game/match/MapManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MatchSimulator.h"
#include "game/scenes/Scenes.h"

namespace velkarn {

namespace {

// The soak figures are taken once the first matches have filled every cache and pool.
constexpr int kSettledAfterMatches = 50;

// Multiplies the resident page count, the second field of statm, by the page size and counts in
// millions of bytes: 25000 pages of 4096 bytes give 102.4. Where the file cannot be read the
// answer is 0.0.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// What one match may leave behind for the next: memory, pooled objects, bus listeners.
struct Leftovers {
    double residentMb = 0.0;
    std::size_t pooled = 0;
    std::size_t pooledInUse = 0;
    std::size_t listeners = 0;

    // As the next match would find things, once the pool has everything back.
    static Leftovers Now() {
        // This changes the pool as well as reading it, so call it only between matches. An in-use
        // count above zero afterwards means objects that ReleaseAll did not bring back.
        if (ObjectPool::Instance) ObjectPool::Instance->ReleaseAll();
        Leftovers now;
        now.residentMb = ResidentMegabytes();
        if (ObjectPool::Instance) {
            now.pooled = ObjectPool::Instance->ObjectCount();
            now.pooledInUse = ObjectPool::Instance->InUseCount();
        }
        if (EventDispatcher::Instance) now.listeners = EventDispatcher::Instance->ListenerCount();
        return now;
    }
    std::string Said() const {
        char text[160];
        std::snprintf(text, sizeof text,
                      "%.1f MB resident, %zu pooled objects (%zu in use), %zu bus listeners",
                      residentMb, pooled, pooledInUse, listeners);
        return text;
    }
};

// Without a given data folder the run neither reads nor writes saved preferences on disk.
void UseSavedData(const Options& options) {
    if (options.dataDirGiven) {
        engine::Prefs::Use(
            std::make_unique<engine::SqlitePrefStore>(options.dataDir / "prefs.sqlite"));
    } else {
        engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
    }
}

}  // namespace

int RunSimulation(const Options& options, std::ostream& out) {
    using Clock = std::chrono::steady_clock;
    engine::Resources::SetRoot(options.assetsDir);
    // As in the game after its first frame: the diagnostic log is for developers who ask.
    if (!options.keepLog) engine::Log::SetEnabled(false);
    UseSavedData(options);
    engine::Engine engine;
    SetupTilemaps();
    SetupTweens(engine);
    AddGameSystems(engine);
    RegisterScenes(engine.scenes());
    GameScene::arena = options.arena;
    // Tried once up front so that a bad arena is reported before the first match; the run goes on
    // regardless. The loader from SetupTilemaps has to be registered by now.
    if (options.arena && !engine::Resources::LoadTemplate(MapManager::ArenaName(*options.arena))) {
        std::cerr << "velkarn: arena " << *options.arena
                  << " does not load; every match draws its own\n";
    }

    MatchSimulator simulator(engine);
    SimulationSummary summary;
    Leftovers settled;
    const auto wallStart = Clock::now();
    // The caller must have checked that options.simulate holds a value.
    for (int i = 0; i < *options.simulate; ++i) {
        MatchResult result = simulator.PlayMatch();
        summary.Add(result);
        // Flushed per match, so an interrupted run still leaves the lines of the matches it
        // finished.
        out << JsonLine(result) << "\n" << std::flush;
        if (!result.endedInTime) {
            std::cerr << "velkarn: match " << result.match << " did not end by itself; stopped\n";
        }
        if (result.match == kSettledAfterMatches) settled = Leftovers::Now();
    }
    const double wallSeconds = std::chrono::duration<double>(Clock::now() - wallStart).count();
    out << JsonLine(summary, wallSeconds) << "\n";

    Leftovers last = Leftovers::Now();
    // In a shorter run `settled` was never filled and would print as zeros.
    if (summary.matches >= kSettledAfterMatches) {
        std::cerr << "velkarn: after match " << kSettledAfterMatches << ": " << settled.Said()
                  << "\n";
    }
    std::cerr << "velkarn: after match " << summary.matches << ": " << last.Said() << "\n";
    return 0;
}

}  // namespace velkarn
