#include "app/MapDescription.h"

#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/scenes/ArenaSurvey.h"

namespace velkarn {

namespace {

namespace fs = std::filesystem;

bool IsInside(const fs::path& file, const fs::path& folder) {
    fs::path relative = file.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// The map file names its tilesets, so they are read only from folders that vouch for them: the
// game's asset folder (a map made with the game's own tileset where it lies), and for a map
// kept elsewhere its own folder too.
std::vector<fs::path> TilesetRoots(const fs::path& file, const fs::path& assetsDir) {
    std::error_code ec;
    fs::path map = fs::weakly_canonical(fs::absolute(file, ec), ec);
    fs::path assets = fs::weakly_canonical(fs::absolute(assetsDir, ec), ec);
    if (IsInside(map, assets)) return {assets};
    return {map.parent_path(), assets};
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
    auto survey = ArenaSurvey::OfFile(file, TilesetRoots(file, assetsDir));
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
