/*
 * Takes the prize out of a ShowRewardPopup event; the popup is activated before it is filled, and
 * a payload of another type or a missing popup leaves the screen unchanged.
 */
#include "game/ui/RewardPopupHost.h"

#include "game/foundation/EventDispatcher.h"

namespace velkarn {

void RewardPopupHost::OnCreate() {
    EventDispatcherExtension::RegisterListener(
        this, EventID::ShowRewardPopup,
        EventCallback::Of(this, &RewardPopupHost::ShowRewardPopupEvent));
}

void RewardPopupHost::ShowRewardPopupEvent(engine::Component*, const std::any& param) {
    const auto* prize = std::any_cast<ItemRewardData>(&param);
    auto* shown = popup.get();
    if (!prize || !shown) return;
    shown->gameObject().SetActive(true);
    shown->Show(*prize);
}

}  // namespace velkarn
