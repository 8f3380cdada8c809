/*
 * Fixes the integer value and the text name of each member of the game's enumerations. Every
 * enumeration is paired with an EnumNames specialization, whose table ToString and ParseEnum scan
 * from front to back. A member added to an enumeration must be added to its table too: otherwise
 * ToString gives an empty view for it and ParseEnum cannot return it. The match on text is exact,
 * case included, so changing a string here makes names stored under the old one parse to nullopt.
 */
#pragma once

#include <cstdint>

#include "game/foundation/EnumNames.h"

namespace velkarn {

enum class EntityType : std::int32_t { None = 0, Player = 1, Enemy = 2 };
// The spelling GoldendApple is the same in the name table, so ParseEnum finds "GoldendApple" and
// gives nullopt for "GoldenApple".
enum class ItemType : std::int32_t {
    None = 0,
    Sword = 1,
    Gun = 2,
    Apple = 3,
    GoldendApple = 4,
    Coin = 5,
    Punch = 6
};
enum class SkinColor : std::int32_t { None = 0, Blue = 1, Purple = 2, Red = 3, Yellow = 4 };
// Coin is 1 here but 5 in ItemType, so convert between the two by name or by an explicit mapping,
// not by casting the number.
enum class ItemRewardType : std::int32_t { None = 0, Coin = 1, Skin = 2, Hat = 3 };
enum class CharacterState : std::int32_t {
    None = 0,
    Idle = 1,
    Walk = 2,
    Move = 3,
    StartJump = 4,
    OnJumping = 5,
    EndJump = 6,
    Attack = 7,
    AirAttack = 8,
    PowerAttack = 9,
    HighAttack = 10,
    Attacked = 11,
    Fall = 12,
    Die = 13
};
// End (1) sorts before Playing (2), so compare these for equality rather than by order. None is
// also what MatchPhase reports when no match exists.
enum class GameState : std::int32_t { None = 0, End = 1, Playing = 2 };
// There is no None here: a zero-initialized TabType is the real member Color.
enum class TabType : std::int32_t { Color = 0, Hat = 1, Set = 2 };
// The digit in a name is not its value: DailyLogin4 is 3 and DailyLogin2 is 4, so casting 4 gives
// DailyLogin2.
enum class Condition : std::int32_t {
    None = 0,
    LuckySpin = 1,
    DailyLogin7 = 2,
    DailyLogin4 = 3,
    DailyLogin2 = 4
};
enum class SkinType : std::int32_t { None = 0, Vip = 1, Epic = 2, Legend = 3 };
// As with TabType, zero is a real member, so an unset value cannot be told from Common.
enum class LuckySpinType : std::int32_t { Common = 0, Rare = 1, SuperRare = 2 };

// The primary template is only declared, so using ToString or ParseEnum on an enumeration without
// a specialization like this one fails to compile.
template <>
struct EnumNames<EntityType> {
    // A static constexpr member is implicitly inline, so several source files can include this
    // header without duplicate definitions.
    static constexpr std::pair<EntityType, std::string_view> table[] = {
        {EntityType::None, "None"}, {EntityType::Player, "Player"}, {EntityType::Enemy, "Enemy"}};
};
template <>
struct EnumNames<ItemType> {
    static constexpr std::pair<ItemType, std::string_view> table[] = {
        {ItemType::None, "None"},
        {ItemType::Sword, "Sword"},
        {ItemType::Gun, "Gun"},
        {ItemType::Apple, "Apple"},
        {ItemType::GoldendApple, "GoldendApple"},
        {ItemType::Coin, "Coin"},
        {ItemType::Punch, "Punch"}};
};
template <>
struct EnumNames<SkinColor> {
    static constexpr std::pair<SkinColor, std::string_view> table[] = {
        {SkinColor::None, "None"},
        {SkinColor::Blue, "Blue"},
        {SkinColor::Purple, "Purple"},
        {SkinColor::Red, "Red"},
        {SkinColor::Yellow, "Yellow"}};
};
template <>
struct EnumNames<ItemRewardType> {
    static constexpr std::pair<ItemRewardType, std::string_view> table[] = {
        {ItemRewardType::None, "None"},
        {ItemRewardType::Coin, "Coin"},
        {ItemRewardType::Skin, "Skin"},
        {ItemRewardType::Hat, "Hat"}};
};
template <>
struct EnumNames<CharacterState> {
    static constexpr std::pair<CharacterState, std::string_view> table[] = {
        {CharacterState::None, "None"},
        {CharacterState::Idle, "Idle"},
        {CharacterState::Walk, "Walk"},
        {CharacterState::Move, "Move"},
        {CharacterState::StartJump, "StartJump"},
        {CharacterState::OnJumping, "OnJumping"},
        {CharacterState::EndJump, "EndJump"},
        {CharacterState::Attack, "Attack"},
        {CharacterState::AirAttack, "AirAttack"},
        {CharacterState::PowerAttack, "PowerAttack"},
        {CharacterState::HighAttack, "HighAttack"},
        {CharacterState::Attacked, "Attacked"},
        {CharacterState::Fall, "Fall"},
        {CharacterState::Die, "Die"}};
};
template <>
struct EnumNames<GameState> {
    static constexpr std::pair<GameState, std::string_view> table[] = {
        {GameState::None, "None"}, {GameState::End, "End"}, {GameState::Playing, "Playing"}};
};
template <>
struct EnumNames<TabType> {
    static constexpr std::pair<TabType, std::string_view> table[] = {
        {TabType::Color, "Color"}, {TabType::Hat, "Hat"}, {TabType::Set, "Set"}};
};
template <>
struct EnumNames<Condition> {
    static constexpr std::pair<Condition, std::string_view> table[] = {
        {Condition::None, "None"},
        {Condition::LuckySpin, "LuckySpin"},
        {Condition::DailyLogin7, "DailyLogin7"},
        {Condition::DailyLogin4, "DailyLogin4"},
        {Condition::DailyLogin2, "DailyLogin2"}};
};
template <>
struct EnumNames<SkinType> {
    static constexpr std::pair<SkinType, std::string_view> table[] = {{SkinType::None, "None"},
                                                                      {SkinType::Vip, "Vip"},
                                                                      {SkinType::Epic, "Epic"},
                                                                      {SkinType::Legend, "Legend"}};
};
template <>
struct EnumNames<LuckySpinType> {
    static constexpr std::pair<LuckySpinType, std::string_view> table[] = {
        {LuckySpinType::Common, "Common"},
        {LuckySpinType::Rare, "Rare"},
        {LuckySpinType::SuperRare, "SuperRare"}};
};

}  // namespace velkarn
