#include "app/AssetsFolder.h"

#include <system_error>

namespace velkarn {

namespace fs = std::filesystem;

// Entries every start loads; a folder without them is some other folder, and running on it
// would only bury the mistake under one error per missing asset.
constexpr const char* kEntriesEveryStartNeeds[] = {"names.txt", "Mapnew", "rigs"};

std::optional<std::string> AssetsFolderProblem(const fs::path& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return "the asset folder " + folder.string() + " does not exist";
    if (!fs::is_directory(folder, ec)) {
        return "the asset folder " + folder.string() + " is not a folder";
    }
    std::string missing;
    for (const char* entry : kEntriesEveryStartNeeds) {
        if (!fs::exists(folder / entry, ec))
            missing += (missing.empty() ? "" : ", ") + std::string(entry);
    }
    if (missing.empty()) return std::nullopt;
    return folder.string() + " is not the game's asset folder (it has no " + missing +
           "); point --assets at the folder that holds them";
}

}  // namespace velkarn
