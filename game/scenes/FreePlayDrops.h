#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace velkarn {

// Pickups for the scenes that play without a match: the advert weapon at the arena's reward
// point, then the match manager's own drops from the sky, started as the start of a match
// starts them.
class FreePlayDrops : public engine::Component {
public:
    engine::TemplatePtr itemPf;

    void OnStart() override;
};

}  // namespace velkarn
