#include "app/TilemapSetup.h"

#include "engine/tilemap/TiledMapTemplate.h"

namespace velkarn {

void SetupTilemaps() {
    engine::TiledMapTemplate::RegisterLoader();
}

}  // namespace velkarn
