#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velkarn {

// What is wrong with the asset folder the game was pointed at, in one line; none when it looks
// like the game's own.
std::optional<std::string> AssetsFolderProblem(const std::filesystem::path& folder);

}  // namespace velkarn
