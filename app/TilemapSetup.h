#pragma once

namespace velkarn {

// Arenas are Tiled maps: lets the resources load "Mapnew/Map<N>" from .tmj files.
void SetupTilemaps();

}  // namespace velkarn
