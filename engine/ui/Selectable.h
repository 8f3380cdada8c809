#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

// A widget that pointers press: buttons, sliders, input fields. Every pointer is separate
// (each finger on a touch screen; the mouse is one pointer), so one widget can be held by one
// finger while another finger presses and lets go of a second widget.
//
// The state look is a tint over the widget and everything inside it.
class Selectable : public Component {
public:
    // Off: pointers still stop on it, but it does nothing and looks dimmed.
    bool interactable = true;
    Color normalTint = Color::White();
    Color pressedTint{0.72f, 0.72f, 0.72f, 1.0f};
    Color disabledTint{0.75f, 0.75f, 0.75f, 0.45f};

    bool isPressed() const { return !pointers_.empty(); }
    bool IsPressedBy(int pointerId) const;
    Color StateTint() const;

    // Called by the UI system. A release comes only for a pointer whose press was taken, and
    // `click` says it was let go over this same widget.
    void Press(const PointerEvent& e);
    void Release(const PointerEvent& e, bool click);
    void Drag(const PointerEvent& e);
    // Whether a drag that starts on it moves it (a slider knob) rather than what holds it.
    virtual bool DragsItself() const { return false; }

    // A widget that goes away while held lets go of its pointers (no click), so nothing stays
    // held by a finger that can no longer reach it.
    void OnDisable() override;

protected:
    virtual void OnPressed(const PointerEvent&) {}
    virtual void OnReleased(const PointerEvent&, bool) {}
    virtual void OnDragged(const PointerEvent&) {}

private:
    std::vector<int> pointers_;
};

}  // namespace engine
