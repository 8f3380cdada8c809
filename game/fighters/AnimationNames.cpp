/*
 * Builds animation names from a base, a weapon suffix and a mark for item id 2, and can list the
 * whole set. The listing goes through the same methods as single lookups, so both follow the same
 * naming rules.
 */
#include "game/fighters/AnimationNames.h"

#include <algorithm>

namespace velkarn {

namespace {
std::string_view Suffix(ItemType weapon) {
    switch (weapon) {
        case ItemType::Punch:
            return "_punch";
        case ItemType::Sword:
            return "_sword";
        case ItemType::Gun:
            return "_gun";
        default:
            return "";
    }
}
}  // namespace

// A sword with id 2 turns "idle" into "idle_sword2". Without a suffix the id is ignored, so bare
// hands give "idle" for either id.
std::string AnimationNames::General(std::string_view base) const {
    std::string_view suffix = Suffix(weapon_);
    std::string name(base);
    if (suffix.empty()) return name;
    name += suffix;
    if (itemId_ == 2) name += '2';
    return name;
}

std::string AnimationNames::attack(int n) const {
    if (weapon_ == ItemType::Punch && n >= 3) return General("attack_" + std::to_string(n - 2));
    return General("attack_" + std::to_string(n));
}

std::string AnimationNames::power(int n) const {
    std::string base = "power_" + std::to_string(n);
    if (weapon_ == ItemType::Punch || weapon_ == ItemType::Sword) return General(base);
    // The gun gets the bare name, without even the "2".
    return base;
}

std::vector<std::string> AnimationNames::AllNames() {
    std::vector<std::string> names;
    for (ItemType weapon : {ItemType::None, ItemType::Punch, ItemType::Sword, ItemType::Gun}) {
        for (int itemId : {1, 2}) {
            AnimationNames n(weapon, itemId);
            for (auto& name : {n.idle(), n.run(), n.walk(), n.die()}) names.push_back(name);
            for (int i = 1; i <= 4; ++i) names.push_back(n.jump(i)), names.push_back(n.attack(i));
            for (int i = 1; i <= 3; ++i) {
                names.push_back(n.airKick(i));
                names.push_back(n.highKick(i));
                names.push_back(n.getHit(i));
            }
            for (int i = 1; i <= 5; ++i) names.push_back(n.power(i));
            // Number 4 is left out, so "fall_4" is never listed.
            for (int i : {1, 2, 3, 5}) names.push_back(n.fall(i));
        }
    }
    // Repeats arise, such as the fists' attacks 1 and 3; unique drops only neighbours, hence the
    // sort first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace velkarn
