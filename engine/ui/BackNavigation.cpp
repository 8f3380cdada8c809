/*
 * Answers the back button. Back looks for the popup on top first and calls stepBack only when no
 * popup is open, so one press does one thing at most.
 */
#include "engine/ui/BackNavigation.h"

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popup.h"

namespace engine {

namespace {
const char* const kBackButton = "Cancel";
}  // namespace

void BackNavigation::OnFrame() {
    if (Input::GetButtonDown(kBackButton)) Back();
}

Popup* BackNavigation::TopPopup(const Engine& engine) {
    Popup* top = nullptr;
    for (Popup* popup : engine.FindObjectsOfType<Popup>()) {
        // On equal orders the popup found first stays.
        if (!top || popup->shownOrder() > top->shownOrder()) top = popup;
    }
    return top;
}

bool BackNavigation::Back() {
    if (Popup* top = TopPopup(engine())) {
        // Only what the player could close with a finger closes: the popup's own button.
        Button* close = top->closeButton.get();
        // A popup that cannot be closed still stops the press here, so the screen behind it does
        // not step back.
        if (!close || !close->isActiveAndEnabled() || !close->interactable) return false;
        close->Click();
        return true;
    }
    if (!stepBack) return false;
    stepBack();
    return true;
}

}  // namespace engine
