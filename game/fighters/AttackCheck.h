#pragma once

#include "engine/core/Component.h"

namespace velkarn {

class Character;

// Marks the AI fighter's reach area with the fighter it belongs to, for anything that finds
// the area and wants its owner.
class AttackCheck : public engine::Component {
public:
    engine::Ref<Character> entity;
};

}  // namespace velkarn
