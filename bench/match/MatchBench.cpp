#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/GameLayers.h"
#include "game/scenes/ArenaTemplate.h"
#include "game/scenes/MatchSimulator.h"
#include "game/scenes/Scenes.h"

namespace velkarn {
namespace {

// One whole four-fighter match, from the scene load through the countdown and the fight to the
// end card's next-match button, headless on one core. The "realtime" counter is the game time
// played per second of wall time: the goal is 1000 or more.
void BM_SimulateMatch(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
    ArenaTemplate::RegisterLoader();
    engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
    engine::Random::Seed(1);
    GameLayers::Configure();
    engine::Engine engine;
    engine.AddSystem<engine::PhysicsWorld>();
    engine.AddSystem<engine::TweenSystem>();
    engine.AddSystem<engine::UiSystem>(engine);
    RegisterScenes(engine.scenes());
    MatchSimulator simulator(engine);
    simulator.PlayMatch();  // the first match loads what every later one reuses

    double gameSeconds = 0.0;
    for (auto _ : state) {
        double before = engine::Time::timeAsDouble();
        benchmark::DoNotOptimize(simulator.PlayMatch());
        gameSeconds += engine::Time::timeAsDouble() - before;
    }
    state.counters["realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulateMatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkarn
