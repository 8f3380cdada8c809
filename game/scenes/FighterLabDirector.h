#pragma once

#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "game/scenes/LabFighter.h"

namespace velkarn {

// Puts the FighterLab's four fighters through every move, one after another, so that each
// strike lands on a neighbour: runs, jumps, the combo, a power charge, air and high kicks, and
// at last a knock-out that flies off the screen.
class FighterLabDirector : public engine::Component {
public:
    std::vector<engine::Ref<LabFighter>> fighters;  // Blue, Purple, Red, Yellow, left to right

    void OnCreate() override;
    void OnStart() override;

private:
    // A knocked-out fighter that has flown off the screen leaves the lab, as it leaves a match.
    void CharacterOutScreenEvent(engine::Component* sender, const std::any& param);

    using Fighter = engine::Ref<LabFighter>;

    engine::Routine Script();
    engine::Routine Walk(Fighter f, float direction, float seconds);
    engine::Routine Approach(Fighter f, Fighter target, float distance);
    engine::Routine Combo(Fighter f, int hits);
    engine::Routine DoubleJump(Fighter f);
    engine::Routine PowerStrike(Fighter f);
    engine::Routine AirKick(Fighter f);
    // The closest live fighter other than `f`; none once `f` is the last one standing.
    Fighter NearestRival(const Fighter& f) const;
};

}  // namespace velkarn
