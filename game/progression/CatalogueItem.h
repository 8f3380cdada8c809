#pragma once

#include <string>
#include <string_view>

namespace engine {
class JsonReader;
}

namespace velkarn {

// What a set and a hat of the catalogue share: the record fields up to `defaultHat`, and the
// player's state about the item (owned, adverts watched toward it), which lives only in the
// preference store under the record type's own keys. `unlock` and `picked` mirror the last
// answers and are never read back.
struct CatalogueItem {
    // The saved key prefixes of one record type; a key is the prefix followed directly by the id
    // ("UnlockedSkin12", "UnlockedSkin-1").
    struct Keys {
        std::string_view unlocked;
        std::string_view currentAds;
    };

    int id = 0;
    std::string name;
    std::string des;
    int price = 0;  // -1 owned from the start, 0 not sold for coins, else coins
    int ads = 0;
    bool trial = false;
    bool defaultHat = false;  // owned from the start
    bool unlock = false;
    bool picked = false;

    // A record owned from the start turns owned for good the first time it is asked while its
    // key is absent or 0; any value other than 0 and 1 is left alone and reads as not owned.
    bool Unlocked();
    void SetUnlocked(bool value);
    int CurrentAd() const;
    void SetCurrentAd(int value);
    // The saved key of owning the item, for a save that changes it together with other keys
    // (the coins paid for it, a gift claimed).
    std::string UnlockedKey() const { return Key(keys_.unlocked); }
    // The saved key of the adverts watched toward it, for the same reason.
    std::string CurrentAdKey() const { return Key(keys_.currentAds); }

protected:
    explicit CatalogueItem(Keys keys) : keys_(keys) {}
    // Reads the shared fields; a hat may go without a name, a set may not.
    void ReadSharedFields(engine::JsonReader& record, bool needsName);

private:
    std::string Key(std::string_view prefix) const;

    Keys keys_;
};

}  // namespace velkarn
