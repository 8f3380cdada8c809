#include "game/ui/ButtonKeys.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/BackNavigation.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace velkarn {

namespace {

constexpr const char* kMoveAxis = "Horizontal";
constexpr const char* kSubmitButton = "Submit";
constexpr float kGrownScale = 1.08f;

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

auto Find(const std::vector<ButtonKeys::Entry>& list, const engine::Button* button) {
    return std::find_if(list.begin(), list.end(),
                        [button](const ButtonKeys::Entry& e) { return e.button.get() == button; });
}

}  // namespace

void ButtonKeys::OnFrame() {
    std::vector<Entry> reachable = Candidates();
    // A button shown this frame has its place only once the layout has run.
    if (auto* ui = engine().GetSystem<engine::UiSystem>(); ui && !reachable.empty()) {
        ui->UpdateLayout();
        std::erase_if(reachable, [&](const Entry& e) { return !Uncovered(*ui, *e.button); });
    }
    Focus(reachable);

    // One step per push of the stick or key, not one per frame while it is held.
    const float axis = engine::Input::GetAxisRaw(kMoveAxis);
    if (axis != 0.0f && lastAxis_ == 0.0f) Step(reachable, axis > 0.0f ? 1 : -1);
    lastAxis_ = axis;
    ShowFocus(reachable);

    if (focused_ && engine::Input::GetButtonDown(kSubmitButton)) Press(*focused_);
}

std::vector<ButtonKeys::Entry> ButtonKeys::Candidates() const {
    std::vector<Entry> out;
    for (const Entry& e : entries) {
        if (Shown(e.button.get())) out.push_back(e);
    }
    auto addWithin = [&](const engine::GameObject& root) {
        for (engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
            if (Shown(button) && Find(out, button) == out.end()) out.push_back({button, {}, false});
        }
    };
    for (const auto& panel : panels) {
        if (panel && panel->activeInHierarchy()) addWithin(*panel);
    }
    // A popup this screen did not build (a full-screen advert) covers every button above, so
    // without its own buttons the keys could not reach its Close.
    if (engine::Popup* top = engine::BackNavigation::TopPopup(engine()))
        addWithin(top->gameObject());
    return out;
}

bool ButtonKeys::Shown(const engine::Button* button) {
    return button && button->isActiveAndEnabled() && button->interactable;
}

// What a finger on the button's middle would touch is the button, not a popup over it.
bool ButtonKeys::Uncovered(engine::UiSystem& ui, const engine::Button& button) {
    auto* rect = button.GetComponent<engine::RectTransform>();
    return !rect || IsWithin(ui.Raycast(rect->ScreenRect().center()).object, button.gameObject());
}

void ButtonKeys::Focus(const std::vector<Entry>& reachable) {
    // The end card's buttons come in one after another: the one the player most likely wants
    // takes the highlight when it comes, from whatever button held it until then.
    for (const Entry& e : reachable) {
        if (e.preferred && Find(lastReachable_, e.button.get()) == lastReachable_.end())
            focused_ = e.button;
    }
    lastReachable_ = reachable;
    if (Find(reachable, focused_.get()) != reachable.end()) return;
    focused_.reset();
    for (const Entry& e : reachable) {
        if (!focused_ || e.preferred) focused_ = e.button;
        if (e.preferred) break;
    }
}

void ButtonKeys::Step(const std::vector<Entry>& reachable, int direction) {
    auto at = Find(reachable, focused_.get());
    if (at == reachable.end()) return;
    const auto index = (at - reachable.begin()) + direction;
    if (index >= 0 && index < static_cast<long>(reachable.size()))
        focused_ = reachable[index].button;
}

void ButtonKeys::ShowFocus(const std::vector<Entry>& reachable) {
    for (const Entry& e : entries) {
        if (engine::GameObject* mark = e.focusMark.get()) {
            const bool show = e.button == focused_;
            if (mark->activeSelf() != show) mark->SetActive(show);
        }
    }
    auto at = Find(reachable, focused_.get());
    engine::Button* grow = at != reachable.end() && !at->focusMark ? focused_.get() : nullptr;
    if (grown_.get() == grow) return;
    if (engine::Button* was = grown_.get()) was->transform().SetLocalScale({1.0f, 1.0f});
    if (grow) grow->transform().SetLocalScale({kGrownScale, kGrownScale});
    grown_ = grow;
}

}  // namespace velkarn
