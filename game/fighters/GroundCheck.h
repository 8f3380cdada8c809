#pragma once

#include "engine/core/Component.h"

namespace velkarn {

class Character;

// The trigger at a fighter's feet: stepping into a kill zone is a zone death, which the match
// manager's damage switches never block, by the same rule as the body's touch. (Standing on a shape
// is not logged: that would be a line every physics step.)
class GroundCheck : public engine::Component {
public:
    engine::Ref<Character> entity;

    void OnTriggerBegin(const engine::Contact& contact) override;
    void OnTriggerEnd(const engine::Contact& contact) override;
};

}  // namespace velkarn
