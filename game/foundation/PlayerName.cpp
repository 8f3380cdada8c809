/*
 * Cleans the stored name at read time, on every call, leaving the preference itself as it was.
 */
#include "game/foundation/PlayerName.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/InputField.h"
#include "game/foundation/StringDefine.h"

namespace velkarn {

std::string SavedPlayerName() {
    return engine::InputField::Clean(engine::Prefs::GetString(StringDefine::CurrentCharName, ""),
                                     kPlayerNameLimit);
}

}  // namespace velkarn
