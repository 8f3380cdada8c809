/*
 * Looks a win counter up with `find`, so asking never adds an entry.
 */
#include "game/foundation/CharacterData.h"

namespace velkarn {

std::string CharacterData::GetWinMatchAmount(const std::string& id) {
    auto it = CharacterWin.find(id);
    return it == CharacterWin.end() ? "0" : std::to_string(it->second);
}

}  // namespace velkarn
