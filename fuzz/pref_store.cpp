// The saved-data store opened from whatever bytes the save file holds.
#include "engine/prefs/SqlitePrefStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Leftovers of the last input (journal, files moved aside) must not change this one.
    const auto folder = velkarn::fuzz::Scratch() / "data";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    const auto file =
        velkarn::fuzz::WriteInput("data/prefs.sqlite", velkarn::fuzz::Text(data, size));
    engine::SqlitePrefStore store(file);
    store.GetInt("Coin", 0);
    store.GetString("CurrentSkin", "Red");
    store.HasKey("PickedHat");
    store.Commit(engine::PrefChanges().SetInt("Coin", 10).SetString("CurrentSkin", "Blue"));
    return 0;
}
