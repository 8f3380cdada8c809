#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace velkarn {

class Character;

// Puts the Sandbox's fighters on the arena's spawn columns on the first frame: the player
// (steered by keyboard or gamepad) near the middle, the other colours as AI fighters, all set on
// the player (or, passive, standing still to be hit). A fighter that has been dead a little
// while is dropped afresh, so there is always someone to steer and someone to fight.
class SandboxDirector : public engine::Component {
public:
    void OnStart() override;
    void OnFrame() override;

private:
    struct Slot {
        std::string look;
        std::string name;
        bool isPlayer = false;
        engine::Ref<Character> fighter;
        float deadFor = 0.0f;
    };

    void Drop(Slot& slot);
    engine::Vec2 TakeColumn(bool nearMiddle);

    std::map<std::int32_t, engine::Vec2> freeColumns_;
    std::vector<Slot> slots_;
};

}  // namespace velkarn
