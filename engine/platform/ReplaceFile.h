#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

// Writes `text` beside `file` and renames it over the file, so a kill or a full disk leaves
// either the old file or the whole new one, never half of it.
std::error_code ReplaceFile(const std::filesystem::path& file, std::string_view text);

}  // namespace engine
