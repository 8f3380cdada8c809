#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The device's unique identifier: 32 random hexadecimal digits made on the first run and kept
// in the data folder. It is never derived from the hardware or from anything personal, so it
// says nothing about the player beyond "the same install".
class DeviceIdentity {
public:
    // Reads the saved identifier, or makes and saves a new one when there is none (or the saved
    // one is damaged). When the folder cannot be written the identifier lasts for this run.
    static std::string LoadOrCreate(const std::filesystem::path& dataDir);
    static bool IsWellFormed(const std::string& id);
};

}  // namespace engine
