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

    void OnFrame() override;

    // The entry holding the highlight, or -1.
    int focused() const { return focused_; }

private:
    static bool Shown(const Entry& entry);
    static bool Uncovered(engine::UiSystem& ui, const Entry& entry);
    void FocusReachable(const std::vector<int>& reachable);
    void Step(const std::vector<int>& reachable, int direction);
    void ShowFocus();

    int focused_ = -1;
    float lastAxis_ = 0.0f;
};

}  // namespace velkarn
