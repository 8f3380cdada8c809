/*
 * Loads the game's pictures and checks that they exist, have the expected size and paint at least
 * one pixel. One test sweeps whole folders for pictures that fail to draw, another asks for fixed
 * names the game uses, and the last holds the flag files to the form the picker needs. The first
 * two, and one flag by name, go through a shared helper that loads and rasterises; the fixture
 * sets the root and empties the sprite cache before each test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"

namespace {

using engine::Sprites;

class SpriteAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(VELKARN_SOURCE_DIR "/assets");
        Sprites::ClearCache();
    }
    // Loads and rasterises; a picture that draws nothing at all is as broken as a missing one.
    static void ExpectDraws(const std::string& name, int width = 0, int height = 0) {
        auto sprite = Sprites::Load(name);
        ASSERT_NE(sprite, nullptr) << name;
        // Width zero means any size will do; the height is then ignored as well.
        if (width) {
            EXPECT_EQ(sprite->width, width) << name;
            EXPECT_EQ(sprite->height, height) << name;
        }
        const engine::Image& raster = sprite->Raster();
        // A fatal assertion in this helper leaves only the helper, so the calling test goes on to
        // its next picture.
        ASSERT_FALSE(raster.empty()) << name;
        bool painted = false;
        // The top byte of a pixel is its alpha: 0x00FFFFFF counts as unpainted, 0x01000000 as
        // painted.
        for (auto px : raster.pixels()) painted = painted || (px >> 24) != 0;
        EXPECT_TRUE(painted) << name;
    }
};

TEST_F(SpriteAssetsTest, EveryPictureFileLoadsAndDrawsSomething) {
    int count = 0;
    for (const char* folder : {"tiles", "items", "backdrops", "Flag", "teams", "effects"}) {
        for (const auto& file : engine::Resources::ListFolder(folder, {".json"})) {
            ExpectDraws(std::string(folder) + "/" + file.name);
            ++count;
        }
    }
    // Without this, empty or missing folders would let the sweep pass with nothing checked.
    EXPECT_GT(count, 50);
}

TEST_F(SpriteAssetsTest, TheNamesTheGameAsksForExist) {
    for (const char* tile :
         {"ground", "ground_top", "dirt", "spikes", "lava", "jump", "jump_fall", "back"}) {
        ExpectDraws(std::string("tiles/") + tile, 64, 64);
    }
    // Every pickup falls from the sky; the three weapons also wait at the reward point.
    for (const char* item : {"Sword_1", "Gun_1", "Apple_1", "GoldendApple_1", "Coin_1", "Punch_1",
                             "Sword_2", "Gun_2", "Punch_2"}) {
        ExpectDraws(std::string("items/") + item);
    }
    for (const char* sky : {"day", "dusk", "night"}) {
        ExpectDraws(std::string("backdrops/") + sky, 1280, 720);
    }
    for (const char* team : {"flag_blue", "flag_purple", "flag_red", "flag_yellow"}) {
        ExpectDraws(std::string("teams/") + team, 60, 40);
    }
    ExpectDraws("effects/hit_spark");
    auto sparks = engine::Resources::LoadJson("effects/particles/hit_effect");
    ASSERT_TRUE(sparks.has_value());
    EXPECT_FALSE(sparks->at("colors").empty());
    // The particle effect names its own sprite, so a renamed picture would break it without any
    // change to the effect's data.
    EXPECT_NE(Sprites::Load(sparks->at("sprite").get<std::string>()), nullptr);
}

TEST_F(SpriteAssetsTest, CountryFlagsAreNamedForTheFlagPicker) {
    auto flags = engine::Resources::ListFolder("Flag", {".json"});
    EXPECT_GE(flags.size(), 24u);
    for (const auto& flag : flags) {
        // The picker shows the text after "flag_" as the country's name.
        ASSERT_TRUE(flag.name.starts_with("flag_")) << flag.name;
        // The whole file name is checked, prefix included, one character at a time.
        for (char c : flag.name)
            EXPECT_FALSE(std::isupper(static_cast<unsigned char>(c))) << flag.name;
        auto sprite = Sprites::Load("Flag/" + flag.name);
        ASSERT_NE(sprite, nullptr) << flag.name;
        EXPECT_EQ(sprite->width, 60) << flag.name;
        EXPECT_EQ(sprite->height, 40) << flag.name;
    }
    // The space belongs to the name, since the picker shows what follows the prefix: here "viet
    // nam".
    ExpectDraws("Flag/flag_viet nam");
}

}  // namespace
