#pragma once

namespace engine {
class GameObject;
}

namespace velkarn {

class OnlineRewardView;

// The timed-gifts panel, self-contained: the menu hangs it where it likes through its
// RectTransform (by default it sits at the left edge, halfway up).
struct OnlineRewardPanel {
    static OnlineRewardView& Build(engine::GameObject& parent);
};

}  // namespace velkarn
