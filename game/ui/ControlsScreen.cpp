/*
 * Edits a working copy of the action-to-input table, inputs_, and shows it row by row. Take and
 * OnDefaultsClicked change the copy, then Apply binds it to the input system, saves it and has
 * Refresh repaint every row. waitingFor_ switches the screen between two states: while it names an
 * action, OnFrame gives the next press to Take; while it is empty, the Cancel button leads back to
 * the previous scene.
 */
#include "game/ui/ControlsScreen.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyBindings.h"
#include "engine/platform/Settings.h"

namespace velkarn {

namespace {

constexpr const char* kSection = "keys";
constexpr const char* kLeaveButton = "Cancel";

// An action that is not registered is shown by its raw name, so a clash message still says which
// one it means.
std::string Label(std::string_view action) {
    const engine::InputAction* found = engine::InputActions::Find(action);
    return found ? found->label : std::string(action);
}

std::string Names(const std::vector<engine::InputSource>& sources) {
    std::string text;
    for (const engine::InputSource& s : sources) {
        if (!text.empty()) text += ", ";
        text += engine::InputSourceName(s);
    }
    return text;
}

}  // namespace

void ControlsScreen::OnStart() {
    if (settingsFile.empty()) settingsFile = engine::Settings::DefaultPath();
    inputs_ = engine::KeyBindings::Read(engine::Settings::Current().document).inputs;
    for (Row& row : rows) {
        if (row.changeBtn) {
            // The action name is copied into the handler, so the click does not depend on where
            // the row lies in memory.
            row.changeBtn->onClick.push_back(
                [this, action = row.action] { OnChangeClicked(action); });
        }
    }
    if (defaultsBtn) defaultsBtn->onClick.push_back([this] { OnDefaultsClicked(); });
    if (backBtn) {
        backBtn->onClick.push_back([this] { OnBackClicked(); });
        // The way back shows only if its scene exists; OnBackClicked tests again because Cancel
        // reaches it without the button.
        backBtn->gameObject().SetActive(engine().scenes().Has(backScene));
    }
    Refresh();
}

void ControlsScreen::OnFrame() {
    const engine::InputSystem* input = engine::InputSystem::Current();
    if (!waitingFor_.empty()) {
        if (input && engine::Time::frameCount() > waitingSince_ && !input->pressed().empty()) {
            Take(input->pressed().front());
        }
        // Nothing else is handled while waiting, so the input that means Cancel can itself be
        // bound without leaving the screen.
        return;
    }
    if (engine::Input::GetButtonDown(kLeaveButton)) OnBackClicked();
}

void ControlsScreen::OnChangeClicked(const std::string& action) {
    if (!engine::InputActions::Find(action)) return;
    waitingFor_ = action;
    waitingSince_ = engine::Time::frameCount();
    Refresh();
}

void ControlsScreen::OnDefaultsClicked() {
    // Drops a pending wait, or the next press would overwrite one of the defaults just restored.
    waitingFor_.clear();
    inputs_ = engine::InputActions::Defaults();
    Apply();
}

void ControlsScreen::OnBackClicked() {
    if (engine().scenes().Has(backScene)) engine().scenes().LoadScene(backScene);
}

// The new input replaces the ones of its kind, so a key never costs the action its pad button.
void ControlsScreen::Take(const engine::InputSource& source) {
    std::vector<engine::InputSource>& sources = inputs_[waitingFor_];
    // With keys A and Left and one pad button bound, pressing key D leaves D and the pad button.
    std::erase_if(sources, [&](const engine::InputSource& s) { return s.kind == source.kind; });
    // Keys go to the front and other inputs to the end, so a row lists its keys first.
    sources.insert(source.kind == engine::InputSource::Kind::Key ? sources.begin() : sources.end(),
                   source);
    // Cleared after it has served as the map key and before Apply, whose Refresh would otherwise
    // still draw the prompt.
    waitingFor_.clear();
    Apply();
}

void ControlsScreen::Apply() {
    // Binding comes first and does not wait on the save: if the save fails, the new inputs still
    // work and the status line tells why.
    if (auto* input = engine::InputSystem::Current()) {
        input->SetBindings(engine::InputActions::Bind(inputs_));
    }
    auto problem =
        engine::Settings::SaveSection(settingsFile, kSection, engine::KeyBindings::Write(inputs_));
    saveProblem_ = problem.value_or("");
    Refresh();
}

void ControlsScreen::Refresh() {
    const std::vector<engine::InputClash> clashes = engine::FindClashes(inputs_);
    for (Row& row : rows) {
        std::string clash;
        for (const engine::InputClash& c : clashes) {
            if (c.first != row.action && c.second != row.action) continue;
            const std::string& other = c.first == row.action ? c.second : c.first;
            if (!clash.empty()) clash += "; ";
            clash += engine::InputSourceName(c.source) + " is also " + Label(other);
        }
        const bool waiting = row.action == waitingFor_;
        if (row.inputsTxt) {
            auto it = inputs_.find(row.action);
            row.inputsTxt->text = waiting ? "Press a key or pad button..."
                                          : (it != inputs_.end() ? Names(it->second) : "");
            // The waiting colour outranks the clash colour.
            row.inputsTxt->color = waiting ? waitingColor : clash.empty() ? inkColor : clashColor;
        }
        if (row.clashTxt) {
            row.clashTxt->text = clash;
            row.clashTxt->color = clashColor;
        }
    }
    if (!statusTxt) return;
    // A failed save outranks a clash; the file path appears when there is neither.
    if (!saveProblem_.empty()) {
        statusTxt->text = "Not saved: " + saveProblem_;
        statusTxt->color = clashColor;
    } else if (!clashes.empty()) {
        statusTxt->text = "Two actions share an input: change one of them.";
        statusTxt->color = clashColor;
    } else {
        statusTxt->text = "Changes are saved in " + settingsFile.string();
        statusTxt->color = inkColor;
    }
}

}  // namespace velkarn
