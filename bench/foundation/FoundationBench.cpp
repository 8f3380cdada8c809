/*
 * Times two basic operations: posting an event to ten listeners, and taking an object from a pool
 * and giving it back. Each benchmark builds its own engine, so neither sees the other's objects.
 * Registering the listeners and filling the pool happen before the timed loop and are not counted.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/ObjectPool.h"

namespace velkarn {
namespace {

struct Listener : engine::Component {
    long calls = 0;
    void OnEvent(engine::Component*, const std::any&) { ++calls; }
};

void BM_EventPost_10Listeners(benchmark::State& state) {
    engine::Engine engine;
    auto& bus = engine.CreateObject("bus").AddComponent<EventDispatcher>();
    std::vector<Listener*> listeners;
    for (int i = 0; i < 10; ++i) {
        auto& l = engine.CreateObject("l").AddComponent<Listener>();
        bus.RegisterListener(EventID::CoinChange, EventCallback::Of(&l, &Listener::OnEvent));
        listeners.push_back(&l);
    }
    for (auto _ : state) {
        bus.PostEvent(EventID::CoinChange, &bus);
    }
    // Reading a count afterwards keeps the listeners' work observable to the compiler.
    benchmark::DoNotOptimize(listeners.front()->calls);
}
BENCHMARK(BM_EventPost_10Listeners);

void BM_PoolGetRelease(benchmark::State& state) {
    engine::Engine engine;
    auto tpl = engine::MakeTemplate("Item", [](engine::GameObject&) {});
    auto& pool = engine.CreateObject("pool").AddComponent<ObjectPool>();
    // The loop holds one object at a time, so sixteen made ahead are more than it needs.
    pool.CreateObjects(tpl, 16);
    for (auto _ : state) {
        engine::GameObject* go = pool.GetObject(tpl, {1, 2});
        pool.ReleaseObject(*go);
    }
}
BENCHMARK(BM_PoolGetRelease);

}  // namespace
}  // namespace velkarn
