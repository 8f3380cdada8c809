#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace velkarn {

// Matches won per colour name in this run; never saved.
struct CharacterData {
    static inline std::map<std::string, std::int32_t> CharacterWin;

    // The counter of `id` as decimal text, "0" when that colour has not won yet.
    static std::string GetWinMatchAmount(const std::string& id);
};

}  // namespace velkarn
