// A rig file: bones, slots, skins with drawn shapes, animations.
#include "engine/anim/RigData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velkarn::fuzz::Scratch();  // keeps the log quiet
    engine::RigData::Parse(velkarn::fuzz::Text(data, size), "rigs/fuzzed.json");
    return 0;
}
