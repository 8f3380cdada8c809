#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/foundation/Enums.h"

namespace velkarn {

class RecordReader;

// One full-body skin ("set") of the catalogue. Ownership and choice live only in the
// preference store; `unlock` and `picked` mirror the last answers and are never read back.
struct SkinData {
    int id = 0;
    std::string name;
    std::string des;
    int price = 0;  // -1 owned from the start, 0 not sold for coins, else coins
    int ads = 0;
    bool trial = false;
    bool defaultHat = false;
    SkinType skinType = SkinType::None;
    SkinColor skinColor = SkinColor::None;
    Condition condition = Condition::None;
    bool unlock = false;
    bool picked = false;

    bool Unlocked();
    void SetUnlocked(bool value);
    bool Picked();
    void SetPicked(bool value);
    int CurrentAd() const;
    void SetCurrentAd(int value);

    // The whole "Skin" set, loaded on first use and kept for the process.
    static std::vector<SkinData>& skinDatas();
    static SkinData* GetSkinByName(const std::string& name);
    static SkinData* CurrentPickedSkin();
    static std::string CurrentPickedSkinName();

    static std::optional<SkinData> Parse(RecordReader& reader);
    // Forgets the loaded set (tests and the asset check load other folders).
    static void ClearCache();
};

}  // namespace velkarn
