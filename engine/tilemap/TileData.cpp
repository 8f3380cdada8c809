/*
 * Turns the data of one layer or chunk into a list of gids. A JSON array is checked and copied
 * number by number; text goes through base64, then through zlib if a compression is named, and is
 * finally assembled four bytes at a time. Each stage throws MapFormatError on bad input, and the
 * length is compared with the expected count before any gid is built, so callers can index the
 * result by cell.
 */
#include "engine/tilemap/TileData.h"

#include <zlib.h>

#include <array>
#include <string>

namespace engine {

namespace {

// Above this a layer is surely a broken file rather than an arena.
constexpr std::size_t kMaxCells = std::size_t{1} << 24;

// Each symbol adds six bits and a byte leaves as soon as eight are waiting. "AQAAAA==" holds six
// values, 36 bits, which give the bytes 1, 0, 0, 0 and four leftover bits that are dropped.
// Whitespace is skipped and not counted as a symbol.
std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = i;
        return t;
    }();
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::size_t symbols = 0;
    std::size_t padding = 0;
    for (char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        ++symbols;
        if (ch == '=') {
            ++padding;
            continue;
        }
        int value = table[static_cast<unsigned char>(ch)];
        if (value < 0 || padding > 0) throw MapFormatError("bad base64 in tile data");
        // Bytes already written stay in the upper bits until they shift out; the cast to uint8_t
        // below cuts them off.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> bitCount));
        }
    }
    // Padding counts as symbols here, so text whose trailing "=" were left off is refused.
    if (symbols % 4 != 0 || padding > 2) throw MapFormatError("bad base64 in tile data");
    return out;
}

// Inflates into exactly expectedSize bytes; one spare byte tells an overlong stream apart
// without ever inflating more than the layer can hold.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& in, bool gzip,
                                  std::size_t expectedSize) {
    const char* kind = gzip ? "gzip" : "zlib";
    std::vector<std::uint8_t> out(expectedSize + 1);
    z_stream stream{};
    if (inflateInit2(&stream, gzip ? 15 + 16 : 15) != Z_OK) {
        throw MapFormatError(std::string("cannot start ") + kind + " decompression");
    }
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    // Z_FINISH asks for the whole stream in one call. A stream that needs more than the spare byte
    // does not reach Z_STREAM_END and throws; one that is short, or one byte too long, ends
    // normally and is caught by the caller's size check.
    int result = inflate(&stream, Z_FINISH);
    std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    if (result != Z_STREAM_END) {
        throw MapFormatError(std::string("bad ") + kind + " compressed tile data");
    }
    out.resize(produced);
    return out;
}

// The parser stores non-negative integers as unsigned, so this type test turns away -1, 1.5 and
// text before the value is read.
std::uint32_t GidFromJson(const nlohmann::json& value) {
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 0xFFFFFFFFull) {
        throw MapFormatError("tile data holds " + value.dump() + ", not a gid");
    }
    return value.get<std::uint32_t>();
}

}  // namespace

std::vector<std::uint32_t> DecodeTileData(const nlohmann::json& data, std::string_view encoding,
                                          std::string_view compression, std::size_t count) {
    // Checked before anything is allocated; it also keeps count * 4 at 64 MiB or less, which fits
    // zlib's uInt sizes.
    if (count > kMaxCells) throw MapFormatError("a tile layer is too large");
    std::vector<std::uint32_t> gids;
    if (data.is_array()) {
        if (data.size() != count) {
            throw MapFormatError("tile data has " + std::to_string(data.size()) +
                                 " cells, expected " + std::to_string(count));
        }
        gids.reserve(count);
        for (const auto& value : data) gids.push_back(GidFromJson(value));
        return gids;
    }
    if (!data.is_string()) throw MapFormatError("tile data is neither an array nor text");
    if (encoding != "base64") {
        throw MapFormatError("tile data is text but its encoding is '" + std::string(encoding) +
                             "', not base64");
    }
    std::vector<std::uint8_t> bytes = DecodeBase64(data.get_ref<const std::string&>());
    if (compression == "zlib" || compression == "gzip") {
        bytes = Inflate(bytes, compression == "gzip", count * 4);
    } else if (!compression.empty()) {
        throw MapFormatError("unsupported tile data compression '" + std::string(compression) +
                             "'");
    }
    if (bytes.size() != count * 4) {
        throw MapFormatError("tile data has " + std::to_string(bytes.size()) + " bytes, expected " +
                             std::to_string(count * 4));
    }
    gids.resize(count);
    // The lowest byte comes first whatever the host's byte order: 5, 1, 0, 0 becomes 5 + 256 =
    // 261.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* b = &bytes[i * 4];
        gids[i] = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                  std::uint32_t{b[3]} << 24;
    }
    return gids;
}

}  // namespace engine
