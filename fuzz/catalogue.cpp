// One file of each catalogue folder, read the way the wardrobe and the match read them.
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/progression/ColorData.h"
#include "game/progression/HatData.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinUtils.h"

// Feeds the same bytes to all three folders, so one input exercises each reader. Results are
// discarded: only getting through the calls matters.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = velkarn::fuzz::Text(data, size);
    for (const char* folder : {"Skin", "Hat", "Color"}) {
        velkarn::fuzz::WriteInput(std::string(folder) + "/records.json", text);
    }
    engine::Resources::SetRoot(velkarn::fuzz::Scratch());
    // A fresh store keeps preferences set during one input from reaching the next.
    engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
    // Without clearing, records cached from an earlier input could be used in place of the files
    // just written.
    velkarn::SkinData::ClearCache();
    velkarn::HatData::ClearCache();
    for (velkarn::SkinData& skin : velkarn::SkinData::skinDatas()) skin.Unlocked();
    velkarn::HatData::CurrentPickedHatId();
    velkarn::ColorData::LoadAll();
    velkarn::SkinUtils::GetCurrentPlayerColor();
    return 0;
}
