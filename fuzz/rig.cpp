// A rig file: bones, slots, skins with drawn shapes, animations. Read from its text it must read
// as from its whole document: the same animations, or nothing where that refuses the file.
#include <cstdlib>

#include "engine/anim/RigData.h"
#include "engine/resources/JsonReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velkarn::fuzz::Scratch();  // keeps the log quiet
    const std::string_view text = velkarn::fuzz::Text(data, size);
    auto quick = engine::RigData::Parse(text, "rigs/fuzzed.json");
    std::shared_ptr<const engine::RigData> careful;
    try {
        careful = engine::RigData::Parse(engine::ParseJson(text), "rigs/fuzzed.json");
    } catch (const std::exception&) {
        // Not JSON at all: the text read must refuse it too.
    }
    if ((quick == nullptr) != (careful == nullptr)) std::abort();
    if (quick && quick->animations != careful->animations) std::abort();
    return 0;
}
