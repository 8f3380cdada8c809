#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/foundation/Enums.h"

namespace engine {
class Sprite;
}

namespace velkarn {

using SpritePtr = std::shared_ptr<const engine::Sprite>;

// Run-time state carried from one scene to the next for the life of the process; never saved.
// A new process starts from these values again.
struct Config {
    static inline std::int32_t lastMap = 0;
    static inline std::int32_t lastBg = -1;
    static inline std::int32_t lastMusic = -1;
    static inline std::string BannerPlace;
    static inline std::int32_t playedMatchInSession = 0;
    static inline SkinColor oldColor = SkinColor::None;
    static inline bool OpenAdFirstShow = true;
    static inline std::optional<engine::DateTime> OpenAdStart;
    static inline bool ShowingIntersAd = false;
    static inline bool ShowingRewardedAd = false;
    static inline std::map<std::string, std::string> CharNames;
    static inline bool Pause = false;
    static inline std::optional<engine::DateTime> OffIntersAdDt;
    static inline std::optional<engine::DateTime> OffRewardedAdDt;
    static inline std::map<std::string, SpritePtr> FlagSprites;
    static inline std::map<std::string, SpritePtr> NameFlagSprirePair;

    // Back to the values a new process starts with (tests, and nothing else, need this).
    static void Reset();
};

}  // namespace velkarn
