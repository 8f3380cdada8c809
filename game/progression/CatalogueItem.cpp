/*
 * Builds the preference-store keys of a catalogue item from a type prefix and the id, and keeps
 * ownership and advert progress under them. The record's fields must be read first, because every
 * key depends on the id.
 */
#include "game/progression/CatalogueItem.h"

#include "engine/prefs/Prefs.h"
#include "engine/resources/JsonReader.h"

namespace velkarn {

std::string CatalogueItem::Key(std::string_view prefix) const {
    return std::string(prefix) + std::to_string(id);
}

bool CatalogueItem::Unlocked() {
    const std::string key = Key(keys_.unlocked);
    int value = engine::Prefs::GetInt(key, 0);
    if (value == 0 && (price == -1 || defaultHat)) {
        engine::Prefs::SetInt(key, 1);
        value = 1;
    }
    unlock = value == 1;
    return unlock;
}

void CatalogueItem::SetUnlocked(bool value) {
    // The `unlock` mirror keeps its old value until Unlocked() is asked again.
    engine::Prefs::SetInt(Key(keys_.unlocked), value ? 1 : 0);
}

int CatalogueItem::CurrentAd() const {
    return engine::Prefs::GetInt(Key(keys_.currentAds), 0);
}

void CatalogueItem::SetCurrentAd(int value) {
    engine::Prefs::SetInt(Key(keys_.currentAds), value);
}

void CatalogueItem::ReadSharedFields(engine::JsonReader& r, bool needsName) {
    id = r.RequiredInteger<int>("id");
    name = needsName ? r.RequiredText("name") : r.String("name", "");
    // The label is given before the optional fields below are read; an item without a name goes on
    // without one.
    if (!name.empty()) r.Label(name);
    des = r.String("des", "");
    price = r.Integer("price", 0);
    ads = r.Integer("ads", 0);
    trial = r.Bool("trial", false);
    defaultHat = r.Bool("defaultHat", false);
}

}  // namespace velkarn
