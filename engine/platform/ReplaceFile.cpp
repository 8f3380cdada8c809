/*
 * Writes a sibling file ending in .new, then renames it; the returned code is empty on success.
 */
#include "engine/platform/ReplaceFile.h"

#include <fstream>

namespace engine {

std::error_code ReplaceFile(const std::filesystem::path& file, std::string_view text) {
    auto temp = file;
    temp += ".new";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::trunc | std::ios::binary);
        out << text;
        // Flushing brings write errors out before the rename, and the block closes the stream
        // first.
        if (!out.flush()) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);  // no half-written file left lying about
    }
    return ec;
}

}  // namespace engine
