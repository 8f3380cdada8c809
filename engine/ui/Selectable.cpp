/*
 * Tracks which pointers hold a widget and passes press, drag and release on to its hooks, once per
 * held pointer.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

bool Selectable::IsPressedBy(int pointerId) const {
    return std::find(pointers_.begin(), pointers_.end(), pointerId) != pointers_.end();
}

Color Selectable::StateTint() const {
    if (!interactable) return disabledTint;
    return isPressed() ? pressedTint : normalTint;
}

void Selectable::Press(const PointerEvent& e) {
    if (!interactable || IsPressedBy(e.pointerId)) return;
    pointers_.push_back(e.pointerId);
    OnPressed(e);
}

void Selectable::Release(const PointerEvent& e, bool click) {
    auto it = std::find(pointers_.begin(), pointers_.end(), e.pointerId);
    if (it == pointers_.end()) return;
    // Removed before the hook runs, so isPressed() is already up to date inside OnReleased.
    pointers_.erase(it);
    OnReleased(e, click && interactable);
}

void Selectable::Drag(const PointerEvent& e) {
    if (interactable && IsPressedBy(e.pointerId)) OnDragged(e);
}

void Selectable::OnDisable() {
    // Ends because Release erases the pointer it is given; the event carries only the id.
    while (!pointers_.empty()) {
        PointerEvent e;
        e.pointerId = pointers_.back();
        Release(e, false);
    }
}

}  // namespace engine
