#pragma once

#include "engine/render/Painter.h"

namespace velkarn {

// How much of an arena the match camera shows: 12 units high, and as wide as the 16:9 screen
// every device shows the game at (wider phones get bars). Arenas must be at least that large.
struct MatchView {
    static constexpr float halfHeight = 6.0f;
    static constexpr float height = 2.0f * halfHeight;
    static constexpr float width =
        height * static_cast<float>(engine::kReferenceWidth) / engine::kReferenceHeight;
};

}  // namespace velkarn
