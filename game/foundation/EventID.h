/*
 * Numbers the events that key the dispatcher's listener map; explicit values keep existing numbers
 * unchanged when a member is inserted.
 */
#pragma once

#include <cstdint>

namespace velkarn {

enum class EventID : std::int32_t {
    None = 0,
    CharacterDied = 1,
    CharacterOutScreen = 2,
    GetGun = 3,
    RemoveGun = 4,
    StartGame = 5,
    EndGameByEndTime = 6,
    EndGameByWin = 7,
    ShowChangeSkinPopup = 8,
    SkinPicked = 9,
    CoinChange = 10,
    HatPicked = 11,
    ShowRewardPopup = 12,
    PauseGame = 13,
};

}  // namespace velkarn
