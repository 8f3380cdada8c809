#pragma once

#include <functional>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class GameObject;

// One house advert: what it promotes, in the game's own words and pictures. The game draws the
// art (a dressed fighter, an arena) into the frame widget it is handed.
struct HouseAd {
    std::string headline;
    std::string tagline;
    Color accent = Color::FromBytes(255, 196, 48);
    std::function<void(GameObject& artFrame)> drawArt;
};

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

}  // namespace engine
