#pragma once

namespace velkarn {

// How much of an arena the match camera shows: 12 units high, and as wide as the screen's
// shape allows, 20:9 on the widest phones. Arenas must be at least that large.
struct MatchView {
    static constexpr float halfHeight = 6.0f;
    static constexpr float widestAspect = 20.0f / 9.0f;
    static constexpr float height = 2.0f * halfHeight;
    static constexpr float widestWidth = height * widestAspect;
};

}  // namespace velkarn
