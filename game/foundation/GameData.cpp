/*
 * Claims the process-wide instance on creation; a later copy destroys itself.
 */
#include "game/foundation/GameData.h"

#include "game/foundation/Singleton.h"

namespace velkarn {

void GameData::OnCreate() {
    ClaimProcessInstance(instance, *this);
}

}  // namespace velkarn
