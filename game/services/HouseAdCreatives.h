#pragma once

#include <vector>

#include "engine/platform/HouseAd.h"

namespace velkarn {

// The game's own promotions that the house advert network shows: wardrobe items worn by a
// fighter, drawn with the fighter rig.
std::vector<engine::HouseAd> HouseAdCreatives();

}  // namespace velkarn
