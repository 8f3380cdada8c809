// What synthesising the game's sounds costs at start-up. Music loops are made as they play, so
// loading every sound costs the effects and jingles only; the second benchmark is one loop made
// whole (what finding its loudest moment costs the worker), the third what a playing loop costs
// the sound device's thread per block (samples per second against the 44100 it plays), the
// fourth one second of each piece of music as the device reads it.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"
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

// One second of a piece, from its start, read in the device's blocks; a fresh playback each
// time round so that a jingle is never past its end. Opening it (a loop starts the sounds that
// ring on over its start) is left out.
void BM_MusicSecond(benchmark::State& state, const std::string& name) {
    const auto clip = engine::SynthesizeSound(*engine::Resources::LoadJson("sounds/" + name), name);
    clip->OpenStream();  // finds the loudest moment once, before timing
    std::vector<std::int16_t> block(1024);
    for (auto _ : state) {
        state.PauseTiming();
        auto stream = clip->OpenStream();
        state.ResumeTiming();
        for (int done = 0; done < engine::kSynthSampleRate;
             done += static_cast<int>(block.size())) {
            stream->Read(block);
            benchmark::DoNotOptimize(block.data());
        }
    }
}

const bool kMusicSecondsRegistered = [] {
    for (const auto& name : SoundNames()) {
        const auto recipe = engine::Resources::LoadJson(name);
        if (!recipe || recipe->value("kind", "") != "music") continue;
        const std::string piece = name.substr(name.find('/') + 1);
        benchmark::RegisterBenchmark(("BM_MusicSecond/" + piece).c_str(), BM_MusicSecond, piece)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
