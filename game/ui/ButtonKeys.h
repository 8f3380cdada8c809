#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace engine {
class UiSystem;
}

namespace velkarn {

// Reaches a screen's buttons without a pointer: the "Horizontal" axis (arrow keys, A/D, the
// pad's stick and d-pad) moves a highlight between the buttons a pointer could press now, and
// "Submit" (Enter, the pad's A or Start) presses the highlighted one. A button hidden, switched
// off or covered by a popup is skipped, so the keys reach exactly what a finger could.
class ButtonKeys : public engine::Component {
public:
    struct Entry {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> focusMark;  // shown while the button has the highlight
        bool preferred = false;                     // takes the highlight when it appears
    };
    // Left to right.
    std::vector<Entry> entries;
    // Popups whose buttons come and go (lists filled from a pool): every button inside is
    // reached too, after the entries, in hierarchy order. A highlighted one without a mark
    // grows a little. The buttons of whatever popup is on top are reached the same way.
    std::vector<engine::Ref<engine::GameObject>> panels;

    void OnFrame() override;

    // The button holding the highlight, or none.
    engine::Button* focused() const { return focused_.get(); }

private:
    std::vector<Entry> Candidates() const;
    static bool Shown(const engine::Button* button);
    static bool Uncovered(engine::UiSystem& ui, const engine::Button& button);
    void Focus(const std::vector<Entry>& reachable);
    void Step(const std::vector<Entry>& reachable, int direction);
    void ShowFocus(const std::vector<Entry>& reachable);

    std::vector<Entry> lastReachable_;
    engine::Ref<engine::Button> focused_;
    engine::Ref<engine::Button> grown_;
    float lastAxis_ = 0.0f;
};

}  // namespace velkarn
