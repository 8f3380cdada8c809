// A Tiled map file as a player's modded arena might hold it.
#include "engine/tilemap/TiledMapReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = velkarn::fuzz::WriteInput("maps/arena.tmj", velkarn::fuzz::Text(data, size));
    engine::TiledMapReader::Read(file, velkarn::fuzz::Scratch());
    return 0;
}
