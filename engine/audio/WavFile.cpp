/*
 * Writes a clip as a RIFF/WAVE file: a 44-byte header, then the samples in the order the clip
 * holds them. Bytes are split off by shifting, so the machine's own byte order does not matter.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Lowest byte first: 44100 (0xAC44) in 4 bytes goes out as 44 AC 00 00.
void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
}  // namespace

bool WriteWav(const AudioClip& clip, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
    const auto channels = static_cast<std::uint32_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    out.write("RIFF", 4);
    // Counts what follows this field: 36 more header bytes and the samples.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, channels, 2);
    Put(out, rate, 4);
    // Bytes per second; 44100 Hz mono gives 88200.
    Put(out, rate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    std::vector<char> data;
    data.reserve(dataBytes);
    for (std::int16_t s : clip.samples()) {
        const auto v = static_cast<std::uint16_t>(s);
        data.push_back(static_cast<char>(v & 0xFF));
        data.push_back(static_cast<char>(v >> 8));
    }
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
    // After a failed open the writes do nothing, so this check covers that too.
    if (!out) {
        Log::Error("Cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
