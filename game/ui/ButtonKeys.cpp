#include "game/ui/ButtonKeys.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace velkarn {

namespace {

constexpr const char* kMoveAxis = "Horizontal";
constexpr const char* kSubmitButton = "Submit";

bool IsWithin(const engine::GameObject* object, const engine::GameObject& root) {
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &root) return true;
    }
    return false;
}

void Press(engine::Button& button) {
    const auto callbacks = button.onClick;  // a click may change the list
    for (const auto& callback : callbacks) {
        if (callback) callback();
    }
}

}  // namespace

void ButtonKeys::OnFrame() {
    std::vector<int> reachable;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (Shown(entries[i])) reachable.push_back(i);
    }
    // A button shown this frame has its place only once the layout has run.
    if (auto* ui = engine().GetSystem<engine::UiSystem>(); ui && !reachable.empty()) {
        ui->UpdateLayout();
        std::erase_if(reachable, [&](int i) { return !Uncovered(*ui, entries[i]); });
    }
    FocusReachable(reachable);

    // One step per push of the stick or key, not one per frame while it is held.
    const float axis = engine::Input::GetAxisRaw(kMoveAxis);
    if (axis != 0.0f && lastAxis_ == 0.0f) Step(reachable, axis > 0.0f ? 1 : -1);
    lastAxis_ = axis;
    ShowFocus();

    if (focused_ >= 0 && engine::Input::GetButtonDown(kSubmitButton)) {
        if (engine::Button* button = entries[focused_].button.get()) Press(*button);
    }
}

bool ButtonKeys::Shown(const Entry& entry) {
    engine::Button* button = entry.button.get();
    return button && button->isActiveAndEnabled() && button->interactable;
}

// What a finger on the button's middle would touch is the button, not a popup over it.
bool ButtonKeys::Uncovered(engine::UiSystem& ui, const Entry& entry) {
    engine::Button* button = entry.button.get();
    auto* rect = button->GetComponent<engine::RectTransform>();
    return !rect || IsWithin(ui.Raycast(rect->ScreenRect().center()).object, button->gameObject());
}

void ButtonKeys::FocusReachable(const std::vector<int>& reachable) {
    if (std::find(reachable.begin(), reachable.end(), focused_) != reachable.end()) return;
    focused_ = -1;
    for (int i : reachable) {
        if (focused_ < 0 || entries[i].preferred) focused_ = i;
        if (entries[i].preferred) break;
    }
}

void ButtonKeys::Step(const std::vector<int>& reachable, int direction) {
    auto at = std::find(reachable.begin(), reachable.end(), focused_);
    if (at == reachable.end()) return;
    const auto index = (at - reachable.begin()) + direction;
    if (index >= 0 && index < static_cast<long>(reachable.size())) focused_ = reachable[index];
}

void ButtonKeys::ShowFocus() {
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        if (engine::GameObject* mark = entries[i].focusMark.get()) {
            const bool show = i == focused_;
            if (mark->activeSelf() != show) mark->SetActive(show);
        }
    }
}

}  // namespace velkarn
