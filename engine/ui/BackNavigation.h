#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace engine {

class Popup;

// The back key of desktops and pads ("Cancel": Escape, the pad's B or Back). It closes the popup
// on top through that popup's close button; with no popup open it steps back a screen, when the
// screen has somewhere to go back to.
class BackNavigation : public Component {
public:
    std::function<void()> stepBack;

    void OnFrame() override;

    // The popup shown last among those open, or none.
    static Popup* TopPopup(const Engine& engine);
    // What one press of the back key does; false when it did nothing.
    bool Back();
};

}  // namespace engine
