#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace engine {

// What is wrong with a map file; the reader turns it into one logged error.
struct MapFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The gids of a layer or chunk: a plain array, or base64 text of little-endian 32-bit values,
// optionally compressed with zlib or gzip. Exactly `count` gids or a MapFormatError.
std::vector<std::uint32_t> DecodeTileData(const nlohmann::json& data, std::string_view encoding,
                                          std::string_view compression, std::size_t count);

}  // namespace engine
