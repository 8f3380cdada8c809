#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/foundation/Enums.h"

namespace velkarn {

// The name of a body animation for the weapon held: base name, weapon suffix ("_punch",
// "_sword", "_gun") and the advert mark "2" for the advert weapon (item id 2). The fists turn
// the third and fourth attacks into "attack_1_punch" and "attack_2_punch"; the power attack
// has variants only for the fists and the sword.
class AnimationNames {
public:
    AnimationNames(ItemType weapon, int itemId) : weapon_(weapon), itemId_(itemId) {}

    std::string idle() const { return General("idle"); }
    std::string run() const { return General("run"); }
    std::string walk() const { return General("walk"); }
    std::string jump(int n) const { return General("jump_" + std::to_string(n)); }
    std::string attack(int n) const;
    std::string airKick(int n) const { return General("air_kick_" + std::to_string(n)); }
    std::string power(int n) const;
    std::string highKick(int n) const { return General("high_kick_" + std::to_string(n)); }
    std::string getHit(int n) const { return General("get_hit_" + std::to_string(n)); }
    std::string fall(int n) const { return General("fall_" + std::to_string(n)); }
    std::string die() const { return General("die"); }

    // Every name the game can ask a fighter's figure for, over every weapon and advert mark.
    static std::vector<std::string> AllNames();

private:
    std::string General(std::string_view base) const;

    ItemType weapon_;
    int itemId_;
};

}  // namespace velkarn
