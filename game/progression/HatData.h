#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Enums.h"
#include "game/progression/CatalogueItem.h"

namespace velkarn {

// One hat of the catalogue; its id also names its animation on the hat figure. Its choice is
// the id under "PickedHat".
struct HatData : CatalogueItem {
    static constexpr int kNoHatPicked = -100;

    Condition condition = Condition::None;

    HatData();

    bool Picked();
    void SetPicked(bool value);

    static std::vector<HatData>& hatDatas();
    // The id of the first hat that reads as picked; on a fresh store that is the first default
    // hat, which gets written. None when no hat reads as picked.
    static std::optional<int> CurrentPickedHatId();
    // Takes an id, not a name.
    static HatData* GetHatByName(int id);
    // The hat's animation name: decimal, with one "0" in front for 0 to 9 ("00", "07", "12").
    static std::string AnimationName(int id);

    static HatData Parse(engine::JsonReader& record);
    static void ClearCache();
};

}  // namespace velkarn
