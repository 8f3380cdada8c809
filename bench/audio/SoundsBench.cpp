// What synthesising the game's sounds costs at start-up. Music loops are made as they play, so
// loading every sound costs the effects and jingles only; the second benchmark is one loop made
// whole (what finding its loudest moment costs the worker), the third what a playing loop costs
// the sound device's thread per block (samples per second against the 44100 it plays).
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

void BM_StreamMusicBlock(benchmark::State& state) {
    SoundNames();
    auto clip = engine::Sounds::Load("sounds/Background_3");
    auto stream = clip->OpenStream();
    std::vector<std::int16_t> block(1024);
    for (auto _ : state) {
        stream->Read(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
    engine::Sounds::ClearCache();
}
BENCHMARK(BM_StreamMusicBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
