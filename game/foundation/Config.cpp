/*
 * Puts every session value back by hand, so each default here has to match its initialiser in the
 * header, such as -1 for no last track.
 */
#include "game/foundation/Config.h"

namespace velkarn {

void Config::Reset() {
    lastMap = 0;
    lastBg = -1;
    lastMusic = -1;
    BannerPlace.clear();
    playedMatchInSession = 0;
    oldColor = SkinColor::None;
    OpenAdFirstShow = true;
    OpenAdStart.reset();
    ShowingIntersAd = false;
    ShowingRewardedAd = false;
    CharNames.clear();
    Pause = false;
    OffIntersAdDt.reset();
    OffRewardedAdDt.reset();
    FlagSprites.clear();
    NameFlagSprirePair.clear();
}

}  // namespace velkarn
