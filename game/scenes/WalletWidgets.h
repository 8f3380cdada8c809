#pragma once

namespace engine {
class GameObject;
}

namespace velkarn {

class CoinView;
class RewardPopup;

// The coin counter and the reward popup as every screen shows them; the menu, the match HUD
// and the previews build theirs here so the look stays one.
struct WalletWidgets {
    // A coin and the balance in a dark pill, hung on the parent's upper-right corner.
    static CoinView& CoinCounter(engine::GameObject& parent);
    // A hidden popup over the whole parent with one entry per prize kind, the fighter figure
    // for a won set and an OK button that closes it. A host beside it opens it for every
    // ShowRewardPopup.
    static RewardPopup& Popup(engine::GameObject& parent);
};

}  // namespace velkarn
