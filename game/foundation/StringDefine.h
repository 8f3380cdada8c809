#pragma once

#include <string_view>

namespace velkarn {

// Keys of the preference store. Each key string equals its field name; the per-item keys
// (UnlockedHat, CurrentAdsHat, UnlockedSkin, CurrentAdsSkin) are prefixes followed by an id.
struct StringDefine {
    static constexpr std::string_view CurrentSkin = "CurrentSkin";
    static constexpr std::string_view CurrentCharName = "CurrentCharName";
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view LastPlayTurn = "LastPlayTurn";
    static constexpr std::string_view Coin = "Coin";
    static constexpr std::string_view ShowRateDialog = "ShowRateDialog";
    static constexpr std::string_view UnlockedHat = "UnlockedHat";
    static constexpr std::string_view PickedHat = "PickedHat";
    static constexpr std::string_view CurrentAdsHat = "CurrentAdsHat";
    static constexpr std::string_view TrialHatId = "TrialHatId";
    static constexpr std::string_view UnlockedSkin = "UnlockedSkin";
    static constexpr std::string_view CurrentAdsSkin = "CurrentAdsSkin";
    static constexpr std::string_view TrialSkinName = "TrialSkinName";
    static constexpr std::string_view PlayedMatchAmount = "PlayedMatchAmount";
    static constexpr std::string_view LastReceivedOnlineReward = "LastReceivedOnlineReward";
    static constexpr std::string_view LastLogOut = "LastLogOut";
    static constexpr std::string_view LastSpin = "LastSpin";
    static constexpr std::string_view PlayerFlagName = "PlayerFlagName";
};

}  // namespace velkarn
