#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

// Marks a panel as a popup: while its object is active it is drawn over the rest of its
// canvas, over a backdrop covering the whole canvas, and it takes every pointer that lands on
// that canvas or on canvases drawn under it. Popups shown later sit over earlier ones.
class Popup : public Component {
public:
    Color backdrop{0.0f, 0.0f, 0.0f, 0.55f};

    long shownOrder() const { return shownOrder_; }

    void OnEnable() override;

private:
    long shownOrder_ = 0;
};

}  // namespace engine
