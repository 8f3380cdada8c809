#include "engine/ui/Button.h"

namespace engine {

namespace {

// A handler may change the list it is called from (clear the click handlers, add one), so the
// call runs over a copy.
void RunAll(const std::vector<Button::Callback>& callbacks) {
    const auto copy = callbacks;
    for (const auto& callback : copy) {
        if (callback) callback();
    }
}

}  // namespace

void Button::OnPressed(const PointerEvent&) {
    RunAll(onPointerDown);
}

void Button::Click() {
    RunAll(onClick);
}

void Button::OnReleased(const PointerEvent&, bool click) {
    RunAll(onPointerUp);
    if (click) RunAll(onClick);
}

}  // namespace engine
