#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/SqlitePrefStore.h"

namespace {

// One durable write to a real file, as the game does when the coin balance changes.
void BM_PrefWrite(benchmark::State& state) {
    std::string pattern = std::filesystem::temp_directory_path() / "velkarn-prefs-bench-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern.data());
    {
        engine::SqlitePrefStore store(dir / "prefs.sqlite");
        int coin = 0;
        for (auto _ : state) store.SetInt("Coin", ++coin);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefWrite)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
