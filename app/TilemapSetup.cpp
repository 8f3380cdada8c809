/*
 * Registers the arena loader, which must happen before an arena is loaded.
 */
#include "app/TilemapSetup.h"

#include "game/scenes/ArenaTemplate.h"

namespace velkarn {

void SetupTilemaps() {
    ArenaTemplate::RegisterLoader();
}

}  // namespace velkarn
