#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Button;

// Marks a panel as a popup: while its object is active it is drawn over the rest of its
// canvas, over a backdrop covering the whole canvas, and it takes every pointer that lands on
// that canvas or on canvases drawn under it. Popups shown later sit over earlier ones.
class Popup : public Component {
public:
    Color backdrop{0.0f, 0.0f, 0.0f, 0.55f};
    // The button that closes it; the back key presses it. A popup without one (an advert
    // counting down) cannot be backed out of.
    Ref<Button> closeButton;

    long shownOrder() const { return shownOrder_; }

    void OnEnable() override;

private:
    long shownOrder_ = 0;
};

}  // namespace engine
