#pragma once

namespace engine {
class Engine;
}

namespace velkarn {

// "RewardPreview": the coin counter and the reward popup on one screen. Every few seconds the
// preview wins the next prize in turn (coins, the set "Jinx", a hat), paying the coins into the
// wallet, so the counter pulses and the popup shows each kind. A review board for the look,
// reached with --scene RewardPreview.
void BuildRewardPreviewScene(engine::Engine& engine);

// "OnlineGiftPreview": the timed-gifts panel with the coin counter and the reward popup, working
// for real on the saved data (--data-dir) and the wall clock. A review board for the panel until
// the menu holds it, reached with --scene OnlineGiftPreview.
void BuildOnlineGiftPreviewScene(engine::Engine& engine);

}  // namespace velkarn
