#pragma once

#include "engine/core/Component.h"

namespace velkarn {

class Character;

// The trigger in front of an AI fighter: raises the fighter's obstacle flags for its move step.
// `entity` is the AI fighter; it carries the flags as its `FaceObstacles` base.
class ColliderCheck : public engine::Component {
public:
    engine::Ref<Character> entity;

    void OnTriggerBegin(const engine::Contact& contact) override;
};

}  // namespace velkarn
