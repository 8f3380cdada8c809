/*
 * Numbers the sounds that callers ask `AudioManager` for and pairs each number with its text name.
 * The enum and the name table are separate lists, so a change to one has to be repeated in the
 * other.
 */
#pragma once

#include <cstdint>

#include "game/foundation/EnumNames.h"

namespace velkarn {

// Every sound and music track of the game; a member's name is also its sound asset's name.
enum class AudioType : std::int32_t {
    // The values run from 0 to 31 without gaps. This one is also the default type of a new
    // `Sound`, so an entry left unset answers to it.
    Run = 0,
    Jump = 1,
    Die = 2,
    PickAppleGold = 3,
    PickApple = 4,
    PickGun = 5,
    PickSword = 6,
    AttackNormal_1 = 7,
    AttackNormal_2 = 8,
    AttackNormal_3 = 9,
    AttackNormal_4 = 10,
    Slash_1 = 11,
    Slash_2 = 12,
    Slash_3 = 13,
    Slash_4 = 14,
    // The spelling is repeated in the name table below and in the asset's name, so all of them
    // must change together.
    JumpNormalAtack = 15,
    DoubleJumpAttack = 16,
    GunNormal = 17,
    GunCombo = 18,
    Ultimate_1 = 19,
    Ultimate_2 = 20,
    JumpSlash = 21,
    DoubleJumpSlash = 22,
    // `AudioManager` draws an index from 0 to 2 and maps it onto these three; a fourth track would
    // need its range and array there extended as well.
    Background_1 = 23,
    Background_2 = 24,
    Background_3 = 25,
    TimeUp = 26,
    NormalClick = 27,
    ClickStart = 28,
    ClickNextMatch = 29,
    // This and `Lose` are the two that `PlaySoundInGame` lets through when the match is not in its
    // playing state.
    Win = 30,
    Lose = 31
};

template <>
struct EnumNames<AudioType> {
    static constexpr std::pair<AudioType, std::string_view> table[] = {
        {AudioType::Run, "Run"},
        {AudioType::Jump, "Jump"},
        {AudioType::Die, "Die"},
        {AudioType::PickAppleGold, "PickAppleGold"},
        {AudioType::PickApple, "PickApple"},
        {AudioType::PickGun, "PickGun"},
        {AudioType::PickSword, "PickSword"},
        {AudioType::AttackNormal_1, "AttackNormal_1"},
        {AudioType::AttackNormal_2, "AttackNormal_2"},
        {AudioType::AttackNormal_3, "AttackNormal_3"},
        {AudioType::AttackNormal_4, "AttackNormal_4"},
        {AudioType::Slash_1, "Slash_1"},
        {AudioType::Slash_2, "Slash_2"},
        {AudioType::Slash_3, "Slash_3"},
        {AudioType::Slash_4, "Slash_4"},
        {AudioType::JumpNormalAtack, "JumpNormalAtack"},
        {AudioType::DoubleJumpAttack, "DoubleJumpAttack"},
        {AudioType::GunNormal, "GunNormal"},
        {AudioType::GunCombo, "GunCombo"},
        {AudioType::Ultimate_1, "Ultimate_1"},
        {AudioType::Ultimate_2, "Ultimate_2"},
        {AudioType::JumpSlash, "JumpSlash"},
        {AudioType::DoubleJumpSlash, "DoubleJumpSlash"},
        {AudioType::Background_1, "Background_1"},
        {AudioType::Background_2, "Background_2"},
        {AudioType::Background_3, "Background_3"},
        {AudioType::TimeUp, "TimeUp"},
        {AudioType::NormalClick, "NormalClick"},
        {AudioType::ClickStart, "ClickStart"},
        {AudioType::ClickNextMatch, "ClickNextMatch"},
        {AudioType::Win, "Win"},
        {AudioType::Lose, "Lose"}};
};

}  // namespace velkarn
