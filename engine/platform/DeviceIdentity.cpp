/*
 * Reads the first line of the identifier file and, unless it passes a strict format check, makes a
 * new identifier and tries to save it.
 */
#include "engine/platform/DeviceIdentity.h"

#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/ReplaceFile.h"

namespace engine {

namespace {

constexpr const char* kFileName = "device-id";
constexpr std::size_t kDigits = 32;

std::string MakeIdentifier() {
    std::random_device entropy;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id;
    for (std::size_t i = 0; i < kDigits; ++i) id += "0123456789abcdef"[digit(entropy)];
    return id;
}

}  // namespace

// Accepts exactly the form MakeIdentifier produces, so uppercase hex digits or a trailing carriage
// return are refused.
bool DeviceIdentity::IsWellFormed(const std::string& id) {
    if (id.size() != kDigits) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DeviceIdentity::LoadOrCreate(const std::filesystem::path& dataDir) {
    const auto file = dataDir / kFileName;
    std::string saved;
    if (std::ifstream in(file); in) std::getline(in, saved);
    // A missing file leaves saved empty, which fails the length check and so leads to a new
    // identifier.
    if (IsWellFormed(saved)) return saved;

    std::string id = MakeIdentifier();
    // A kill never leaves half an id.
    if (ReplaceFile(file, id + '\n'))
        Log::Warning("cannot save the device identifier in " + file.string());
    return id;
}

}  // namespace engine
