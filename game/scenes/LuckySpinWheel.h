#pragma once

namespace engine {
class GameObject;
}

namespace velkarn {

class LuckySpinPopup;

// The lucky-spin wheel as the match shows it.
struct LuckySpinWheel {
    // Slots round the wheel; the prize catalogue needs five Common, two Rare and one Super Rare
    // prize for each slot past the seventh.
    static constexpr int kSlots = 8;

    // A hidden popup over the whole parent: the wheel with the result in its hub, the spin
    // button (free or for an advert) and a close button. Open it with `LuckySpinPopup::Open`.
    static LuckySpinPopup& Build(engine::GameObject& parent);
};

}  // namespace velkarn
