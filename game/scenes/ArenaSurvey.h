#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace velkarn {

// What an arena's scan finds, taken in a scene of its own: for --describe-map, the asset check
// and the tests of the shipped arenas.
struct ArenaSurvey {
    struct Spawn {
        int column = 0;
        engine::Vec2 position;
    };

    std::vector<Spawn> spawn;  // by column
    std::optional<engine::Vec2> reward;
    engine::Vec2 cameraMin;
    engine::Vec2 cameraMax;
    int jumpMarkers = 0;
    int jumpFallMarkers = 0;
    int backMarkers = 0;
    std::vector<int> damageColumns;  // ascending

    static ArenaSurvey Of(const engine::Template& arena);
    // None when the file does not load; the reader has logged why.
    static std::optional<ArenaSurvey> OfFile(
        const std::filesystem::path& file, const std::vector<std::filesystem::path>& tilesetRoots);
    // The arena files the game plays ("Map1" ... in the folder "Mapnew"), by number.
    static std::vector<std::string> ShippedArenas();

    // {"spawn":[{"column","x","y"}...], "reward", "cameraMin", "cameraMax", "markers",
    // "damageColumns"}.
    nlohmann::ordered_json ToJson() const;
    // What keeps a match from starting well here (none when nothing does): three AI fighters
    // each take a spawn column, and the player must still find one near the middle however
    // they chose, inside a camera box the view fits in.
    std::vector<std::string> Problems() const;
};

}  // namespace velkarn
