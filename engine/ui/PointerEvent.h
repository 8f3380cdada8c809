#pragma once

#include "engine/core/Math.h"

namespace engine {

// One pointer's step as widgets see it. Positions are in canvas space (y up).
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{};
    Vec2 pressPosition{};  // where this pointer went down
    Vec2 delta{};          // since the pointer's previous event
};

}  // namespace engine
