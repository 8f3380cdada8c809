#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace velkarn::test {

// A private folder per test, removed with everything in it when the helper goes. The name is
// made unique by mkdtemp, so tests running at once in other processes never share one.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "velkarn") {
        std::string pattern = std::filesystem::temp_directory_path() / (prefix + "-XXXXXX");
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const {
        return path_ / relative;
    }

    // Writes `text` to a file below the folder, making the folders on the way; answers its path.
    std::filesystem::path Write(const std::filesystem::path& relative,
                                const std::string& text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace velkarn::test
