/*
 * Lets the manager set up matches and checks the result: where the fighters stand, their colours,
 * names and flags, and who chases the player. Most tests prepare Config, the saved preferences or
 * the arena first and then run one frame, in which the fighters are dropped; values set after that
 * frame would come too late. The enemies are first in the list, at 0 to 2, and the player is last.
 * With fullCharacter off, the manager takes over fighters already in the scene instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "game/foundation/EnumNames.h"
#include "game/foundation/StringDefine.h"
#include "game/progression/FlagTable.h"
#include "tests/game/match/MatchFixture.h"

namespace velkarn::test {
namespace {

using MatchSpawn = MatchFixture;

TEST_F(MatchSpawn, ThreeEnemiesThenThePlayerEachOnAColumnOfItsOwn) {
    Map& arena = Arena();
    // A copy, because the drop removes columns from the arena's own map.
    const auto columnsBefore = arena.maxPos;
    Frames(1);

    std::vector<Character*> fighters = Fighters();
    ASSERT_EQ(fighters.size(), 4u);
    std::set<std::string> colours;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fighters[i]->entityType(), EntityType::Enemy);
        EXPECT_NE(fighters[i]->skinColor, "Red") << "the player's colour is not an enemy's";
        colours.insert(fighters[i]->skinColor);
    }
    EXPECT_EQ(colours.size(), 3u);
    ASSERT_EQ(fighters[3], Player::instance.get());
    EXPECT_EQ(fighters[3]->playerName, "Crimson") << "the roster name of the player's colour";
    EXPECT_EQ(gm->gameState, GameState::None) << "the match waits for its start";

    // The enemies took their columns; the player took one near the middle and left it.
    EXPECT_EQ(arena.maxPos.size(), columnsBefore.size() - 3);
    for (int i = 0; i < 3; ++i) {
        // The arena stands at the origin, so a fighter's x is its column number; rounding takes
        // out float error before the lookup.
        float x = fighters[i]->transform().position().x;
        EXPECT_FALSE(arena.maxPos.contains(static_cast<int>(std::lround(x))));
    }
    int playerColumn = static_cast<int>(std::lround(fighters[3]->transform().position().x));
    EXPECT_TRUE(arena.maxPos.contains(playerColumn));
    // Columns -4, -2, 0, 2 and 4 lie near the middle. Three enemies can take at most three of
    // them, so the player always finds one here.
    EXPECT_GE(playerColumn, -4);
    EXPECT_LE(playerColumn, 4);
}

TEST_F(MatchSpawn, WithNoColumnNearTheMiddleLeftThePlayerTakesAnyColumnLeft) {
    // Columns 12, 14, 16 and 18 only: none from -4 to 4.
    Map& arena = Arena(ArenaSketch{{std::string(11, '#')}, 10});
    ASSERT_EQ(arena.maxPos.size(), 4u);
    Frames(1);
    ASSERT_TRUE(Player::instance);
    // Three of the four went to the enemies, so one place is left for the player and can be
    // checked exactly.
    ASSERT_EQ(arena.maxPos.size(), 1u);
    EXPECT_FLOAT_EQ(Player::instance->transform().position().x, arena.maxPos.begin()->second.x);
}

TEST_F(MatchSpawn, EnemiesAreNamedOnceFromTheNamesAssetAndKeepTheirNames) {
    // Saved before the drop, which reads it as the player's name in place of the roster's
    // "Crimson".
    engine::Prefs::SetString(StringDefine::CurrentCharName, "Zed the Bold");
    Arena();
    Frames(1);
    // One name for each colour, the player's included, although just three of them are worn by
    // enemies.
    ASSERT_EQ(Config::CharNames.size(), 4u);
    std::set<std::string> distinct;
    for (auto& [colour, name] : Config::CharNames) {
        EXPECT_FALSE(name.empty());
        distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        Character* enemy = Fighters()[i];
        EXPECT_EQ(enemy->playerName, Config::CharNames.at(enemy->skinColor));
    }
    EXPECT_EQ(Player::instance->playerName, "Zed the Bold");
}

TEST_F(MatchSpawn, ASecondMatchOfTheRunKeepsTheNamesAndFlagsOfTheFirst) {
    // Names and flags are filled in as a first match would leave them. Their survival shows that
    // the drop does not draw again when they are there.
    auto flag = engine::Sprites::Load("Flag/flag_chile");
    for (const char* colour : {"Blue", "Purple", "Red", "Yellow"}) {
        Config::CharNames[colour] = std::string("Old ") + colour;
        Config::FlagSprites[colour] = flag;
    }
    Config::NameFlagSprirePair = FlagTable::Load();
    // Copied before the drop, to compare the whole table afterwards.
    const auto names = Config::CharNames;
    Arena();
    Frames(1);
    EXPECT_EQ(Config::CharNames, names);
    for (int i = 0; i < 3; ++i) {
        Character* enemy = Fighters()[i];
        EXPECT_EQ(enemy->playerName, "Old " + enemy->skinColor);
        EXPECT_EQ(enemy->flagImg->sprite, flag);
    }
}

TEST_F(MatchSpawn, EnemyFlagsAreDistinctCountriesNeverThePlayersOrAColoursOwn) {
    Config::NameFlagSprirePair = FlagTable::Load();
    // Chosen before the drop, so that the draw has to leave this country out.
    engine::Prefs::SetString(StringDefine::PlayerFlagName, "flag_chile");
    Arena();
    Frames(1);
    ASSERT_EQ(Config::FlagSprites.size(), 4u);
    std::set<const engine::Sprite*> seen;
    for (auto& [colour, sprite] : Config::FlagSprites) {
        ASSERT_TRUE(sprite);
        EXPECT_NE(sprite->name, "flag_chile");
        // True when the name begins with "flag_", as rfind is told to look at position 0 alone.
        EXPECT_EQ(sprite->name.rfind("flag_", 0), 0u) << sprite->name;
        for (const char* own : {"Blue", "Purple", "Red", "Yellow"}) {
            // The table also holds each colour's own flag under the colour's name, and those are
            // not countries to draw from.
            EXPECT_NE(sprite, Config::NameFlagSprirePair.at(own)) << colour;
        }
        seen.insert(sprite.get());
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MatchSpawn, WhenTheFlagsRunOutTheDrawStopsAndTheRestShowNone) {
    auto country = engine::Sprites::Load("Flag/flag_chile");
    // Two entries, one of them a colour's own flag, leave a single country to draw. It goes to
    // Blue, and the draw has to stop there instead of searching on for the other three.
    Config::NameFlagSprirePair = {{"Red", engine::Sprites::Load("teams/flag_red")},
                                  {"flag_chile", country}};
    Arena();
    Frames(1);
    ASSERT_EQ(Config::FlagSprites.size(), 1u) << "one country flag for four colours";
    EXPECT_EQ(Config::FlagSprites.at("Blue"), country);
    for (int i = 0; i < 3; ++i) {
        Character* enemy = Fighters()[i];
        bool flagged = enemy->skinColor == "Blue";
        // The player is Red, so the enemies are Blue, Purple and Yellow; the last two have their
        // flag image switched off rather than left blank.
        EXPECT_EQ(enemy->flagImg->gameObject().activeSelf(), flagged) << enemy->skinColor;
    }
}

TEST_F(MatchSpawn, TheEnemyNearestThePlayerIsSentAfterIt) {
    Arena();
    Frames(1);
    float playerX = Player::instance->transform().position().x;
    int chasers = 0;
    // Larger than any distance in the arena, so the first enemy replaces it.
    float nearest = 1e9f;
    for (int i = 0; i < 3; ++i) {
        nearest = std::min(nearest, std::fabs(Fighters()[i]->transform().position().x - playerX));
    }
    for (int i = 0; i < 3; ++i) {
        Enemy* enemy = EnemyAt(i);
        if (!enemy->followPlayer) continue;
        ++chasers;
        // Compares distances and not fighters, so the check also holds when two enemies are
        // equally near.
        EXPECT_FLOAT_EQ(std::fabs(enemy->transform().position().x - playerX), nearest);
    }
    EXPECT_EQ(chasers, 1);
}

TEST_F(MatchSpawn, ALayoutForTryingOutAnArenaTakesThePlacedFightersAfterHalfASecond) {
    // Without this flag no drop is made and no arena is needed; the fighters are those put into
    // the scene below.
    gm->fullCharacter = false;
    for (float x : {-3.0f, 3.0f}) engine.Instantiate(*gm->enemyPf, {x, 0.5f});
    // The two waits enclose the half second: nothing at 0.4 s, both fighters listed at 0.55 s.
    Seconds(0.4f);
    EXPECT_TRUE(gm->characters().empty());
    EXPECT_EQ(gm->gameState, GameState::None);
    Seconds(0.15f);
    EXPECT_EQ(gm->characters().size(), 2u);
    // Playing without a StartGame post, unlike a match with the full drop, which waits for it.
    EXPECT_EQ(gm->gameState, GameState::Playing);
    EXPECT_EQ(engine.FindObjectsOfType<Character>().size(), 2u) << "nobody else is dropped";
    EXPECT_FALSE(Player::instance);
}

TEST_F(MatchSpawn, FightersPlacedInAMatchSceneMakeWayForTheDrop) {
    // Put in before the first frame, as a fighter left in the scene would be. It is switched off
    // and not listed, so the four that count are the dropped ones.
    auto& placed = engine.Instantiate(*gm->enemyPf, {0.0f, 0.5f});
    Arena();
    Frames(1);
    EXPECT_FALSE(placed.activeSelf());
    EXPECT_EQ(gm->characters().size(), 4u);
}

}  // namespace
}  // namespace velkarn::test
