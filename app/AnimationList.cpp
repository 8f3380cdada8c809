/*
 * Names go to the given stream and the failure line to stderr, so a caller collecting the list
 * never gets the two mixed.
 */
#include "app/AnimationList.h"

#include <iostream>

#include "engine/anim/RigData.h"

namespace velkarn {

int ListAnimations(std::ostream& out) {
    auto rig = engine::RigData::Load("rigs/fighter");
    if (!rig) {
        std::cerr << "velkarn: the fighter rig rigs/fighter does not load\n";
        return 1;
    }
    for (const auto& animation : rig->animations) out << animation.name << "\n";
    return 0;
}

}  // namespace velkarn
