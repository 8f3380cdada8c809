/*
 * Loads small JSON catalogues of sets, hats and colours from a temporary folder and checks what is
 * read, reported and remembered. SetUp writes the files, points the resource root at them,
 * installs an in-memory pref store and drops the cached lists; records are parsed at the first
 * query, so a test may still add files before it asks. Ownership and the worn look live in Prefs
 * keys, which the tests also set directly, and load errors are collected by LogCapture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/progression/ColorData.h"
#include "game/progression/HatData.h"
#include "game/progression/SkinData.h"
#include "game/progression/SkinUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace velkarn {
namespace {

namespace fs = std::filesystem;

// A small catalogue in a folder of its own, and a fresh store for every test.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Price 0 (Jinx) starts locked, while -1 (Knight) or defaultHat (Starter, despite its
        // price of 500) means owned from the start. The set at index 2 has text for a price and is
        // dropped, which leaves three.
        Write("Skin/sets.json", R"([
            {"id": 1, "name": "Jinx", "price": 0, "skinColor": "Purple", "skinType": "Epic"},
            {"id": 2, "name": "Knight", "price": -1, "skinColor": "Blue"},
            {"id": 3, "name": "Broken", "price": "cheap", "skinColor": "Red"},
            {"id": -1, "name": "Starter", "price": 500, "defaultHat": true, "skinColor": "Yellow"}
        ])");
        Write("Hat/hats.json", R"([
            {"id": 0, "name": "none", "price": -1},
            {"id": 3, "name": "cap", "price": 100, "defaultHat": true},
            {"id": 7, "name": "crown", "price": 0, "defaultHat": true},
            {"id": 12, "name": "horns", "price": 200, "ads": 2}
        ])");
        // Red names a swatch that no file provides; only the blue one is written below.
        Write("Color/colors.json", R"([{"skinColor": "Blue", "sprite": "ui/swatch_blue"},
                                        {"skinColor": "Red", "sprite": "ui/swatch_red"}])");
        Write("ui/swatch_blue.json", R"({"width":4,"height":4,"pixelsPerUnit":4,"pivot":[0.5,0.5],
            "shapes":[{"type":"rect","x":0,"y":0,"w":4,"h":4,"fill":"#2050ff"}]})");
        engine::Resources::SetRoot(dir_.path());
        engine::Sprites::ClearCache();
        engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
        // Lists cached by an earlier test would hide the files just written.
        SkinData::ClearCache();
        HatData::ClearCache();
    }
    void TearDown() override {
        SkinData::ClearCache();
        HatData::ClearCache();
    }
    void Write(const std::string& name, const std::string& text) { dir_.Write(name, text); }

    LogCapture log;
    // An alias into log, so clearing it empties the capture itself.
    std::vector<std::string>& errors = log.errors;

private:
    test::TempDir dir_{"velkarn-catalogue"};
};

TEST_F(CatalogueTest, ABrokenRecordIsReportedByNameAndTheRestLoads) {
    auto& skins = SkinData::skinDatas();
    ASSERT_EQ(skins.size(), 3u);
    EXPECT_EQ(skins[0].name, "Jinx");
    EXPECT_EQ(skins[0].skinColor, SkinColor::Purple);
    EXPECT_EQ(skins[0].skinType, SkinType::Epic);
    ASSERT_EQ(errors.size(), 1u);
    // The index in the message is the record's zero-based place in its file, not in the loaded
    // list.
    EXPECT_NE(errors[0].find("sets.json: [2] (\"Broken\").price must be a whole number"),
              std::string::npos)
        << errors[0];
}

TEST_F(CatalogueTest, AFileTheJsonLibraryRefusesIsSkippedAndTheOtherFilesLoad) {
    // 1e400 is beyond the range of a double, so the parser rejects this whole file, whereas the
    // misspelt field in typo.json costs that one record.
    Write("Skin/huge.json", R"({"id": 9, "name": "Huge", "price": 1e400})");
    Write("Hat/typo.json", R"({"id": 20, "name": "visor", "prise": 10})");
    EXPECT_EQ(SkinData::skinDatas().size(), 3u);
    EXPECT_EQ(HatData::hatDatas().size(), 4u);
    ASSERT_EQ(errors.size(), 3u);  // huge.json, the broken set of sets.json and typo.json
    // The indexes rely on the query order above: skins load before hats, and huge.json is reported
    // before sets.json.
    EXPECT_NE(errors[0].find("huge.json: price is not valid JSON"), std::string::npos) << errors[0];
    EXPECT_NE(errors[2].find("typo.json: (\"visor\").prise is not a known field"),
              std::string::npos)
        << errors[2];
}

TEST_F(CatalogueTest, FreshStoreWearsRedWithNoSet) {
    EXPECT_EQ(SkinUtils::GetCurrentPlayerSkinName(), "Red");
    EXPECT_EQ(SkinUtils::GetCurrentPlayerColor(), SkinColor::Red);
    EXPECT_TRUE(SkinUtils::SkinIsColor());
    EXPECT_EQ(SkinData::CurrentPickedSkinName(), "");
    EXPECT_EQ(SkinData::CurrentPickedSkin(), nullptr);
    // The lookup covers sets alone, so the name of a colour finds nothing.
    EXPECT_EQ(SkinData::GetSkinByName("Red"), nullptr);
}

TEST_F(CatalogueTest, DefaultOwnershipIsWrittenOnceAndOddValuesStay) {
    SkinData* knight = SkinData::GetSkinByName("Knight");
    ASSERT_TRUE(knight);
    EXPECT_FALSE(engine::Prefs::HasKey("UnlockedSkin2"));
    // This first query is what stores the 1; the key was still absent one line earlier.
    EXPECT_TRUE(knight->Unlocked());
    EXPECT_EQ(engine::Prefs::GetInt("UnlockedSkin2", 0), 1);

    // Just the value 1 reads as owned. As the key now exists, the default is not written again and
    // the 2 survives the query.
    engine::Prefs::SetInt("UnlockedSkin2", 2);
    EXPECT_FALSE(knight->Unlocked());
    EXPECT_EQ(engine::Prefs::GetInt("UnlockedSkin2", 0), 2);

    SkinData* starter = SkinData::GetSkinByName("Starter");  // owned through defaultHat
    EXPECT_TRUE(starter->Unlocked());
    EXPECT_EQ(engine::Prefs::GetInt("UnlockedSkin-1", 0), 1);
    EXPECT_FALSE(SkinData::GetSkinByName("Jinx")->Unlocked());
}

TEST_F(CatalogueTest, TheTrialSkinWinsOverTheCurrentOne) {
    engine::Prefs::SetString("CurrentSkin", "Blue");
    engine::Prefs::SetString("TrialSkinName", "Jinx");
    EXPECT_EQ(SkinUtils::GetCurrentPlayerSkinName(), "Jinx");
    EXPECT_EQ(SkinUtils::GetCurrentPlayerColor(), SkinColor::Purple);
    EXPECT_FALSE(SkinUtils::SkinIsColor());
    auto blue = ColorData::GetSkinColor(SkinColor::Blue);
    ASSERT_TRUE(blue);
    // A trial changes what the player wears but not the stored choice: Blue stays selected and
    // Jinx does not count as picked.
    EXPECT_TRUE(blue->Selected());
    EXPECT_FALSE(SkinData::GetSkinByName("Jinx")->Picked());
}

TEST_F(CatalogueTest, WearingASetSelectsNoColour) {
    // A set and a colour compete for one choice: picking Knight deselects the colours, and
    // selecting Red then stores the colour's name.
    SkinData::GetSkinByName("Knight")->SetPicked(true);
    EXPECT_EQ(SkinData::CurrentPickedSkinName(), "Knight");
    EXPECT_FALSE(SkinUtils::SkinIsColor());
    for (ColorData& c : ColorData::LoadAll()) EXPECT_FALSE(c.Selected());
    ColorData::GetSkinColor(SkinColor::Red)->SetSelected(true);
    EXPECT_EQ(engine::Prefs::GetString("CurrentSkin", ""), "Red");
    EXPECT_FALSE(ColorData::GetSkinColor(SkinColor::Purple));  // not in this catalogue
}

TEST_F(CatalogueTest, AColourRecordLoadsItsSwatchAndAMissingOneLeavesItPlain) {
    errors.clear();
    auto colors = ColorData::LoadAll();
    ASSERT_EQ(colors.size(), 2u);
    ASSERT_TRUE(colors[0].sprite);
    // The sprite is named after its file, without folder or extension.
    EXPECT_EQ(colors[0].sprite->name, "swatch_blue");
    EXPECT_EQ(colors[1].skinColor, SkinColor::Red);  // still offered, without its swatch
    EXPECT_FALSE(colors[1].sprite);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("swatch_red"), std::string::npos);
}

TEST_F(CatalogueTest, TheFirstDefaultHatBecomesTheChoiceOnAFreshStore) {
    // Hats 3 and 7 are both marked as default and the earlier one in the file wins. Asking for the
    // choice also stores it, which the fallback of -100 on the next line proves.
    EXPECT_EQ(HatData::CurrentPickedHatId(), 3);
    EXPECT_EQ(engine::Prefs::GetInt("PickedHat", -100), 3);
    EXPECT_FALSE(HatData::GetHatByName(7)->Picked());
    HatData::GetHatByName(12)->SetPicked(true);
    EXPECT_EQ(HatData::CurrentPickedHatId(), 12);
    engine::Prefs::SetInt("PickedHat", 99);  // an id no hat has
    // A stored id that matches no hat gives no choice at all; the default is not brought back,
    // since the key is present.
    EXPECT_EQ(HatData::CurrentPickedHatId(), std::nullopt);
    EXPECT_EQ(HatData::GetHatByName(0)->name, "none");
    EXPECT_EQ(HatData::GetHatByName(5), nullptr);
}

TEST(HatAnimationNameTest, OneLeadingZeroUpToNine) {
    // The lookup name has at least two digits: 9 becomes 09, and from 10 on nothing is added.
    EXPECT_EQ(HatData::AnimationName(0), "00");
    EXPECT_EQ(HatData::AnimationName(9), "09");
    EXPECT_EQ(HatData::AnimationName(10), "10");
    EXPECT_EQ(HatData::AnimationName(20), "20");
}

}  // namespace
}  // namespace velkarn
