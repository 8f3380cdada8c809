#pragma once

#include <functional>
#include <utility>

#include "game/foundation/Enums.h"

namespace velkarn {

// The phase of the match now being played, for foundation code (audio) that sits below the
// match and must not depend on it. The match record names itself the source when it is made;
// with no source there is no match, which reads as `None`.
class MatchPhase {
public:
    using Source = std::function<GameState()>;

    static void Provide(Source source) { source_ = std::move(source); }
    static GameState Current() { return source_ ? source_() : GameState::None; }

private:
    static inline Source source_;
};

}  // namespace velkarn
