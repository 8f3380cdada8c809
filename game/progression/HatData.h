#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Enums.h"

namespace velkarn {

class RecordReader;

// One hat of the catalogue; its id also names its animation on the hat figure.
struct HatData {
    static constexpr int kNoHatPicked = -100;

    int id = 0;
    std::string name;
    std::string des;
    int price = 0;
    int ads = 0;
    bool trial = false;
    bool defaultHat = false;
    Condition condition = Condition::None;
    bool unlock = false;
    bool picked = false;

    bool Unlocked();
    void SetUnlocked(bool value);
    bool Picked();
    void SetPicked(bool value);
    int CurrentAd() const;
    void SetCurrentAd(int value);

    static std::vector<HatData>& hatDatas();
    // The id of the first hat that reads as picked; on a fresh store that is the first default
    // hat, which gets written. None when no hat reads as picked.
    static std::optional<int> CurrentPickedHatId();
    // Takes an id, not a name.
    static HatData* GetHatByName(int id);
    // The hat's animation name: decimal, with one "0" in front for 0 to 9 ("00", "07", "12").
    static std::string AnimationName(int id);

    static std::optional<HatData> Parse(RecordReader& reader);
    static void ClearCache();
};

}  // namespace velkarn
