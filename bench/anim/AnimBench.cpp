/*
 * Times two parts of skeleton animation: a frame with four playing figures, and the reading of a
 * rig. The frame benchmark plays a rig that MakeRig builds in memory, so it depends on no asset.
 * The reading benchmark loads the text of the fighter rig before its timed loop, which keeps the
 * disk out of the result.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/resources/JsonReader.h"

namespace {

constexpr int kBones = 20;

// Named('b', 3) gives "b3". Bones, slots and timelines refer to each other by these names, so all
// of them are made here.
std::string Named(char prefix, int i) {
    std::string name(1, prefix);
    name += std::to_string(i);
    return name;
}

// A fighter-sized rig: a root, a body chain of four and four limbs of four, one slot per bone with
// two shapes, and a looping animation that turns and moves every bone.
std::shared_ptr<const engine::RigData> MakeRig() {
    using nlohmann::json;
    json bones = json::array({{{"name", "b0"}}});
    for (int i = 1; i < kBones; ++i) {
        // Bones 1 to 4 form the chain. From 5 on, each index with remainder 1 (5, 9, 13, 17)
        // starts a limb at bone 4 and the others hang from the bone before: 6 from 5, 9 from 4.
        // The last limb ends at bone 19. A parent's index is always lower than its child's.
        int parent = i <= 4 ? i - 1 : (i % 4 == 1 ? 4 : i - 1);
        bones.push_back({{"name", Named('b', i)},
                         {"parent", Named('b', parent)},
                         {"x", 0.1 * i},
                         {"y", 0.2},
                         {"rotation", 5.0 * i}});
    }
    json slots = json::array(), attachments = json::object(), timelines = json::object();
    for (int i = 0; i < kBones; ++i) {
        std::string b = Named('b', i);
        slots.push_back({{"name", Named('s', i)}, {"bone", b}, {"attachment", "a"}});
        attachments[Named('s', i)]["a"]["shapes"] = json::array(
            {{{"type", "rect"}, {"x", 0}, {"y", 0}, {"w", 0.2}, {"h", 0.4}, {"fill", "$body"}},
             {{"type", "circle"}, {"x", 0}, {"y", 0}, {"r", 0.1}, {"fill", "$outline"}}});
        // The turn starts and ends at 0, so the loop comes round without a jump.
        timelines[b]["rotate"] = json::array({{{"time", 0}, {"value", 0}},
                                              {{"time", 0.25}, {"value", 20}, {"curve", "smooth"}},
                                              {{"time", 0.5}, {"value", -10}},
                                              {{"time", 1.0}, {"value", 0}}});
        timelines[b]["translate"] = json::array(
            {{{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", 0.5}, {"x", 0.05}, {"y", 0.1}}});
    }
    // The fills "$body" and "$outline" match the palette keys here. The "Red" skin gives a body
    // colour only; the outline and the attachments stand under "default".
    json rig = {{"bones", bones},
                {"slots", slots},
                {"skins",
                 {{"default",
                   {{"palette", {{"body", "#3355ff"}, {"outline", "#10143a"}}},
                    {"attachments", attachments}}},
                  {"Red", {{"palette", {{"body", "#ff2020"}}}}}}},
                {"animations",
                 {{"run",
                   {{"duration", 1.0},
                    {"bones", timelines},
                    {"events", json::array({{{"time", 0.5}, {"name", "step"}}})}}}}}};
    return engine::RigData::Parse(rig, "bench");
}

void BM_AnimUpdate_4Figures(benchmark::State& state) {
    auto rig = MakeRig();
    engine::Engine engine;
    std::vector<engine::SkeletonAnimation*> figures;
    int steps = 0;
    for (int i = 0; i < 4; ++i) {
        auto& figure = engine.CreateObject("fighter").AddComponent<engine::SkeletonAnimation>();
        // The four figures share one rig, while each has its own skeleton and track.
        figure.skeleton().SetRig(rig);
        figure.SetSkin("Red");
        figure.SetAnimation(0, "run", true)
            ->OnEvent([&steps](engine::TrackEntry&, const engine::AnimationEvent&) { ++steps; });
        figures.push_back(&figure);
    }
    // Kept outside the loop because clear() leaves the capacity in place: once it has grown, the
    // timing holds no allocation for it.
    std::vector<engine::SlotDrawable> drawables;
    for (auto _ : state) {
        // At 60 ticks a second the one-second "run" loops about every 60 iterations, firing one
        // "step" event per figure each time round.
        engine.Tick(1.0f / 60.0f);
        for (auto* figure : figures) {
            drawables.clear();
            figure->skeleton().CollectDrawables(figure->transform().WorldMatrix(), drawables);
            benchmark::DoNotOptimize(drawables.data());
        }
    }
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_AnimUpdate_4Figures);

// A file that cannot be opened gives an empty string here, not an error.
std::string FighterRigText() {
    std::ifstream in(VELKARN_SOURCE_DIR "/assets/rigs/fighter.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first match waits for this: the game's fighter rig read from its text, and beside it from
// its whole document, the way a broken file is read again to say what is wrong.
void BM_ReadFighterRig(benchmark::State& state, bool fromDocument) {
    const std::string text = FighterRigText();
    const std::string name = "rigs/fighter.json";
    for (auto _ : state) {
        // The string_view picks the Parse overload that reads text directly. In the other case
        // ParseJson builds the whole document first, and that is timed too.
        auto rig = fromDocument ? engine::RigData::Parse(engine::ParseJson(text), name)
                                : engine::RigData::Parse(std::string_view(text), name);
        if (!rig) state.SkipWithError("the fighter rig does not read");
        benchmark::DoNotOptimize(rig.get());
    }
}
BENCHMARK_CAPTURE(BM_ReadFighterRig, Text, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFighterRig, Document, true)->Unit(benchmark::kMillisecond);

}  // namespace
