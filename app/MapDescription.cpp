#include "app/MapDescription.h"

#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "game/scenes/ArenaSurvey.h"

namespace velkarn {

namespace {

namespace fs = std::filesystem;

bool IsInside(const fs::path& file, const fs::path& folder) {
    fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// Tilesets are read only from the folder that vouches for the map: the asset folder for the
// game's own maps, the map's own folder for any other.
fs::path TilesetRoot(const fs::path& file, const fs::path& assetsDir) {
    std::error_code ec;
    fs::path map = fs::weakly_canonical(fs::absolute(file, ec), ec);
    fs::path assets = fs::weakly_canonical(fs::absolute(assetsDir, ec), ec);
    return IsInside(map, assets) ? assets : map.parent_path();
}

}  // namespace

int DescribeMap(const fs::path& file, const fs::path& assetsDir) {
    // The reader's own message is the one line a caller sees, without the log's decoration.
    std::string fault;
    engine::Log::SetEchoToStderr(false);
    int token = engine::Log::Subscribe(
        [&fault](const std::string& text, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error && fault.empty()) fault = text;
        });
    auto survey = ArenaSurvey::OfFile(file, TilesetRoot(file, assetsDir));
    engine::Log::Unsubscribe(token);
    engine::Log::SetEchoToStderr(true);
    if (!survey) {
        std::cerr << "velkarn: " << (fault.empty() ? "cannot load " + file.string() : fault)
                  << "\n";
        return 1;
    }
    std::cout << survey->ToJson().dump() << "\n";
    return 0;
}

}  // namespace velkarn
