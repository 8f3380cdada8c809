#pragma once

#include <any>

#include "engine/core/Component.h"
#include "game/ui/RewardPopup.h"

namespace velkarn {

// Opens the screen's reward popup whenever something is won (ShowRewardPopup) and fills it
// with the prize. It sits beside the popup rather than on it: a closed popup is an inactive
// object, and an inactive object hears nothing.
class RewardPopupHost : public engine::Component {
public:
    engine::Ref<RewardPopup> popup;

    void OnCreate() override;
    void ShowRewardPopupEvent(engine::Component* sender, const std::any& param);
};

}  // namespace velkarn
