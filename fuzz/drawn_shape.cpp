// A sprite file drawn from shapes (flags, backdrops, items, tiles).
#include "engine/render/Sprite.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velkarn::fuzz::Scratch();  // keeps the log quiet
    engine::Sprites::Parse("fuzzed", velkarn::fuzz::Text(data, size), "Flag/fuzzed.json");
    return 0;
}
