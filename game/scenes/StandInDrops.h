#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/foundation/Enums.h"

namespace velkarn {

// Pickups for the scenes without a match: the advert weapon at the arena's reward point once, then
// a pickup of any type from above the view every two seconds while the arena is not crowded, over
// the arena's spawn columns. A plain stand-in for a match's own schedule.
class StandInDrops : public engine::Component {
public:
    engine::TemplatePtr itemPf;

    void OnStart() override;

private:
    engine::Routine DropEveryInterval();
    void DropFromAbove();

    ItemType lastDropped_ = ItemType::None;
};

}  // namespace velkarn
