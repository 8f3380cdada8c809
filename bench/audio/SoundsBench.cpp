// What synthesising the game's sounds costs at start-up. Music loops render in the background,
// so loading every sound costs the effects and jingles only; the second benchmark is the
// background work for one loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

std::vector<std::string> SoundNames() {
    engine::Resources::SetRoot(std::string(VELKARN_SOURCE_DIR) + "/assets");
    std::vector<std::string> names;
    for (const auto& file : engine::Resources::ListFolder("sounds", {".json"})) {
        names.push_back("sounds/" + file.name);
    }
    return names;
}

void BM_LoadEverySound(benchmark::State& state) {
    const auto names = SoundNames();
    for (auto _ : state) {
        std::vector<std::shared_ptr<const engine::AudioClip>> clips;
        for (const auto& name : names) clips.push_back(engine::Sounds::Load(name));
        state.PauseTiming();
        for (const auto& clip : clips) benchmark::DoNotOptimize(clip->samples().data());
        engine::Sounds::ClearCache();
        state.ResumeTiming();
    }
    state.counters["sounds"] = static_cast<double>(names.size());
}
BENCHMARK(BM_LoadEverySound)->Unit(benchmark::kMillisecond);

void BM_RenderMusicLoop(benchmark::State& state) {
    SoundNames();
    for (auto _ : state) {
        auto clip = engine::Sounds::Load("sounds/Background_1");
        benchmark::DoNotOptimize(clip->samples().data());
        engine::Sounds::ClearCache();
    }
}
BENCHMARK(BM_RenderMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
