/*
 * Tests the small shared helpers: text formatting, win counts, enum names and the single GameData
 * holder.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/foundation/AudioType.h"
#include "game/foundation/CharacterData.h"
#include "game/foundation/Enums.h"
#include "game/foundation/GameData.h"
#include "game/foundation/MyUtil.h"

namespace velkarn {
namespace {

TEST(MyUtilTest, FormatMoneyGroupsDigitsWithDots) {
    struct Case {
        std::int32_t amount;
        const char* text;
    };
    // Dots go in every three digits from the right, so 1234567 becomes 1.234.567 and 999 gets
    // none. The minus sign does not count as a digit.
    for (Case c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.000"}, Case{950, "950"},
                   Case{1234567, "1.234.567"}, Case{1200000, "1.200.000"}, Case{-1234, "-1.234"}}) {
        EXPECT_EQ(MyUtil::FormatMoney(c.amount), c.text) << c.amount;
    }
}

TEST(MyUtilTest, FirstLetterToUpper) {
    struct Case {
        const char* in;
        const char* out;
    };
    // In UTF-8 é takes two bytes, so raising the first byte alone would not do. Empty text and a
    // leading digit come back unchanged.
    for (Case c : {Case{"a", "A"}, Case{"", ""}, Case{"viet nam", "Viet nam"},
                   Case{"équateur", "Équateur"}, Case{"é", "É"}, Case{"1st", "1st"}}) {
        EXPECT_EQ(MyUtil::FirstLetterToUpper(c.in), c.out) << c.in;
    }
}

TEST(CharacterDataTest, WinCountsReadAsTextWithZeroForUnknownColours) {
    // The map is static, so it is emptied before and after to keep tests independent.
    CharacterData::CharacterWin.clear();
    EXPECT_EQ(CharacterData::GetWinMatchAmount("Blue"), "0");
    CharacterData::CharacterWin["Blue"] = 3;
    EXPECT_EQ(CharacterData::GetWinMatchAmount("Blue"), "3");
    CharacterData::CharacterWin.clear();
}

TEST(EnumNamesTest, MemberNamesRoundTrip) {
    EXPECT_EQ(ToString(SkinColor::Purple), "Purple");
    EXPECT_EQ(ParseEnum<SkinColor>("Yellow"), SkinColor::Yellow);
    // Parsing is case sensitive, and an unknown name gives nullopt instead of some default member.
    EXPECT_EQ(ParseEnum<SkinColor>("yellow"), std::nullopt);
    EXPECT_EQ(ToString(ItemType::GoldendApple), "GoldendApple");
    EXPECT_EQ(ToString(AudioType::JumpNormalAtack), "JumpNormalAtack");
    // Lose at 31 and a table of 32 names pin the numbering: a member inserted ahead of Lose would
    // shift it and fail here.
    EXPECT_EQ(static_cast<int>(AudioType::Lose), 31);
    EXPECT_EQ(std::size(EnumNames<AudioType>::table), 32u);
}

TEST(GameDataTest, ASecondHolderRemovesItselfAndTheFirstStays) {
    engine::Engine engine;
    auto& parent = engine.CreateObject("scene root");
    auto& first = engine.CreateObject("GameData", &parent.transform()).AddComponent<GameData>();
    EXPECT_EQ(GameData::instance.get(), &first);
    // The holder was created under a parent and has moved itself to the top level.
    EXPECT_EQ(first.transform().parent(), nullptr);
    engine::Ref<engine::GameObject> second = engine.CreateObject("GameData (2)");
    second->AddComponent<GameData>();
    engine.Tick(0.016f);
    EXPECT_FALSE(second);
    EXPECT_EQ(GameData::instance.get(), &first);
}

}  // namespace
}  // namespace velkarn
