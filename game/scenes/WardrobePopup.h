#pragma once

namespace engine {
class GameObject;
}

namespace velkarn {

class ChangeSkinPopup;

// The wardrobe as the menu and the match show it.
struct WardrobePopup {
    // A hidden popup over the whole parent: the preview figure with the buttons for the focused
    // item on the left, the colour, hat and set tabs on the right. Open it with
    // `ChangeSkinPopup::Open`.
    static ChangeSkinPopup& Build(engine::GameObject& parent);
};

}  // namespace velkarn
