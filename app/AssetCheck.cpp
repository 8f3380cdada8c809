/*
 * Runs five groups of checks in turn, all reporting into one ProblemList whose size becomes the
 * answer. Problems reach the list two ways: the checks add the mismatches they find, and errors
 * that loaders log meanwhile arrive through a log subscription. That is why some checks load a
 * thing and drop the result, or skip a null one without a word. The catalogues go first, because
 * they clear the cached sets and hats that the rig checks then read.
 */
#include "app/AssetCheck.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "engine/anim/RigData.h"
#include "engine/audio/Sounds.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/fighters/AnimationNames.h"
#include "game/foundation/AudioType.h"
#include "game/match/MapManager.h"
#include "game/progression/ColorData.h"
#include "game/progression/HatData.h"
#include "game/progression/LuckySpinData.h"
#include "game/progression/LuckySpinPopup.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinUtils.h"
#include "game/scenes/ArenaSurvey.h"
#include "game/scenes/LuckySpinWheel.h"

namespace velkarn {

namespace {

// The log callback holds this object's address, so the list must stay where it was built and go to
// the checks by reference. A copy would also unsubscribe the same token a second time.
class ProblemList {
public:
    ProblemList() {
        // Loaders report their own problems (file and place) through the log.
        token_ = engine::Log::Subscribe(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                // Warnings and plain messages do not count, so they leave the total alone.
                if (type == engine::LogType::Error || type == engine::LogType::Exception) Add(text);
            });
    }
    // Runs before the members are destroyed, so no late message can reach a dead problems_.
    ~ProblemList() { engine::Log::Unsubscribe(token_); }
    void Add(const std::string& problem) {
        problems_.push_back(problem);
        std::cout << problem << "\n";
    }
    int count() const { return static_cast<int>(problems_.size()); }

private:
    std::vector<std::string> problems_;
    int token_ = 0;
};

// Every prize names a hat or set of the catalogue, and each rarity has enough prizes for the
// wheel's slots of that rarity.
void CheckLuckySpin(ProblemList& problems) {
    // byRarity, needed and names share one index, the numeric value of luckySpinType. It must stay
    // within 0 to 2, and a new rarity means widening all three arrays.
    const std::vector<LuckySpinData> prizes = LuckySpinData::LoadAll();
    int byRarity[3] = {0, 0, 0};
    for (const LuckySpinData& prize : prizes) {
        ++byRarity[static_cast<int>(prize.luckySpinType)];
        const std::string which = "LuckySpin: prize " + std::to_string(prize.id);
        // A prize without a hat id is looked up as -1, so it is reported like an unknown hat
        // unless some record bears that id.
        if (prize.itemRewardType == ItemRewardType::Hat &&
            !HatData::GetHatByName(prize.HatId().value_or(-1))) {
            problems.Add(which + " names no hat of the catalogue (\"" + prize.hatName + "\")");
        } else if (prize.itemRewardType == ItemRewardType::Skin &&
                   !SkinData::GetSkinByName(prize.skinName)) {
            problems.Add(which + " names no set of the catalogue (\"" + prize.skinName + "\")");
        } else if (prize.itemRewardType == ItemRewardType::Coin && prize.amount <= 0) {
            problems.Add(which + " pays no coins");
        }
    }
    // The slot limits are cumulative, so the differences give each rarity's share. With limits of,
    // say, 4, 7 and 9 the wheel would need 4 common, 3 rare and 2 super rare prizes.
    const int needed[3] = {LuckySpinPopup::kCommonSlots,
                           LuckySpinPopup::kRareSlotsUpTo - LuckySpinPopup::kCommonSlots,
                           LuckySpinWheel::kSlots - LuckySpinPopup::kRareSlotsUpTo};
    const char* names[3] = {"Common", "Rare", "SuperRare"};
    for (int r = 0; r < 3; ++r) {
        if (byRarity[r] < needed[r]) {
            problems.Add("LuckySpin: " + std::to_string(byRarity[r]) + " " + names[r] +
                         " prizes, the wheel needs " + std::to_string(needed[r]));
        }
    }
}

void CheckCatalogues(ProblemList& problems) {
    // Cleared while the problem list is listening, so the reads below load afresh and their errors
    // are counted, even if something had filled the caches earlier.
    SkinData::ClearCache();
    HatData::ClearCache();
    auto& skins = SkinData::skinDatas();
    auto& hats = HatData::hatDatas();
    auto colors = ColorData::LoadAll();
    if (skins.empty()) problems.Add("Skin: the catalogue holds no sets");
    if (!HatData::GetHatByName(0)) problems.Add("Hat: there is no hat with id 0");
    bool anyDefault = false;
    for (auto& hat : hats) anyDefault |= hat.defaultHat;
    if (!anyDefault) problems.Add("Hat: no hat is a default hat");
    for (SkinColor c : SkinUtils::kColors) {
        auto record = ColorData::GetSkinColor(c);
        if (!record) {
            problems.Add("Color: no record for " + std::string(ToString(c)));
        } else if (!engine::Sprites::Load(record->spriteName)) {
            problems.Add("Color: the swatch of " + std::string(ToString(c)) + " does not load");
        }
    }
    if (!SkinData::GetSkinByName("Jinx")) problems.Add("Skin: there is no set named Jinx");
    CheckLuckySpin(problems);
}

void CheckFighterRig(ProblemList& problems) {
    auto rig = engine::RigData::Load("rigs/fighter");
    // The loader has already logged why the rig failed; going on would only add a problem for each
    // name on it.
    if (!rig) return;
    for (auto& set : SkinData::skinDatas()) {
        if (!rig->FindSkin(set.name)) {
            problems.Add("rigs/fighter: the set " + set.name + " has no skin on the rig");
        }
    }
    for (const auto& [color, value] : SkinUtils::colors()) {
        if (!rig->FindSkin(color)) problems.Add("rigs/fighter: no skin " + color);
    }
    for (auto& name : AnimationNames::AllNames()) {
        if (!rig->FindAnimation(name)) problems.Add("rigs/fighter: no animation " + name);
    }
    for (const char* bone : {"hp_tip", "hat_tip", "gun_tip2", "gun_tip3", "gun_tip4", "gun_tip5"}) {
        // FindBone answers an index, and 0 is a valid one; only a negative answer means the bone
        // is absent.
        if (rig->FindBone(bone) < 0) problems.Add(std::string("rigs/fighter: no bone ") + bone);
    }
}

void CheckOtherRigs(ProblemList& problems) {
    // Each rig has its own block, so a hat rig that fails to load does not keep the bullet rig
    // from being checked.
    if (auto hat = engine::RigData::Load("rigs/hat")) {
        for (auto& record : HatData::hatDatas()) {
            if (!hat->FindAnimation(HatData::AnimationName(record.id))) {
                problems.Add("rigs/hat: no animation " + HatData::AnimationName(record.id) +
                             " for hat " + std::to_string(record.id));
            }
        }
    }
    if (auto bullet = engine::RigData::Load("rigs/bullet")) {
        for (const char* name : {"gun_shoot_2", "gun_shoot_3"}) {
            if (!bullet->FindAnimation(name))
                problems.Add(std::string("rigs/bullet: no animation ") + name);
        }
    }
}

// The loads here are made for the errors they log; apart from the count of names, nothing they
// return is looked at.
void CheckFiles(ProblemList& problems) {
    for (auto& file : engine::Resources::ListFolder("Mapnew", {".tmj"})) {
        engine::Resources::LoadTemplate("Mapnew/" + file.name);
    }
    for (const char* folder : {"Flag", "teams", "tiles", "items", "backdrops", "effects"}) {
        engine::Sprites::LoadFolder(folder);
    }
    for (auto& [type, name] : EnumNames<AudioType>::table) {
        (void)type;
        engine::Sounds::Load("sounds/" + std::string(name));
    }
    auto names = engine::Resources::LoadText("names");
    std::size_t count = 0;
    if (names) {
        // Names are separated by commas, so there is one more name than commas: "a,b,c,d" has
        // three commas and passes with 4. An empty text still counts as one name.
        for (char c : *names) count += c == ',';
        ++count;
    }
    if (names && count < 4) problems.Add("names: fewer than four fighter names");
}

void CheckArenas(ProblemList& problems) {
    std::vector<std::string> shipped = ArenaSurvey::ShippedArenas();
    // Checks both directions: first that each arena a match may draw is shipped, then that each
    // shipped arena surveys well, including those beyond the drawn numbers.
    for (std::int32_t number : MapManager::ArenaNumbers(MapManager::kDefaultMaxMap)) {
        std::string name = MapManager::ArenaName(number);
        if (std::find(shipped.begin(), shipped.end(), name) == shipped.end()) {
            problems.Add(name + ": missing; a match may draw it");
        }
    }
    for (const std::string& name : shipped) {
        auto arena = engine::Resources::LoadTemplate(name);
        // The failed load has been logged and so counted; there is nothing to survey.
        if (!arena) continue;
        for (const std::string& problem : ArenaSurvey::Of(*arena).Problems()) {
            problems.Add(name + ": " + problem);
        }
    }
}

}  // namespace

int CheckAssets() {
    ProblemList problems;
    CheckCatalogues(problems);
    CheckFighterRig(problems);
    CheckOtherRigs(problems);
    CheckFiles(problems);
    CheckArenas(problems);
    std::cout << (problems.count() == 0
                      ? "Assets are fine.\n"
                      : std::to_string(problems.count()) + " problem(s) found.\n");
    return problems.count();
}

}  // namespace velkarn
