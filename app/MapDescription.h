#pragma once

#include <filesystem>

namespace velkarn {

// --describe-map: loads one arena file from anywhere, runs the arena scan on it and prints
// what it found as one JSON object on stdout (exit status 0), or one line naming the file and
// its fault on stderr (exit status 1). A map outside the asset folder may use the tilesets in
// its own folder and in the asset folder.
int DescribeMap(const std::filesystem::path& file, const std::filesystem::path& assetsDir);

}  // namespace velkarn
