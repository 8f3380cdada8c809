#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace velkarn::fuzz {

// The input as text, the way a reader gets a file's contents.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A private folder for the inputs that readers take as files, removed when the run ends.
// Readers log a line for every broken input; a run tries millions, so they stay off stderr.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        engine::Log::SetEchoToStderr(false);
        std::string pattern = std::filesystem::temp_directory_path() / "velkarn-fuzz-XXXXXX";
        std::filesystem::path made = mkdtemp(pattern.data());
        static const std::filesystem::path removed = made;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(removed, ignored);
        });
        return made;
    }();
    return folder;
}

// Writes the input to `relative` below the scratch folder and answers the file's path.
inline std::filesystem::path WriteInput(const std::filesystem::path& relative,
                                        std::string_view bytes) {
    const std::filesystem::path file = Scratch() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    return file;
}

}  // namespace velkarn::fuzz
