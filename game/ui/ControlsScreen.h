#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/InputActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace velkarn {

// The controls screen: every action with the keys and pad buttons it answers to. Choosing an
// action's Change waits for the next key or pad button: a key takes the place of the action's
// keys, a pad button of its pad buttons. Every change works at once and is saved in the
// settings file. Two actions of one group that share an input are both shown in red with the
// clash named, never quietly resolved.
class ControlsScreen : public engine::Component {
public:
    struct Row {
        std::string action;  // an InputActions name
        engine::Ref<engine::Text> inputsTxt;
        engine::Ref<engine::Text> clashTxt;
        engine::Ref<engine::Button> changeBtn;
    };
    std::vector<Row> rows;
    engine::Ref<engine::Text> statusTxt;
    engine::Ref<engine::Button> defaultsBtn;
    engine::Ref<engine::Button> backBtn;
    std::filesystem::path settingsFile;  // unset: the player's settings file
    std::string backScene = "Menu";
    engine::Color inkColor = engine::Color::White();
    engine::Color clashColor = engine::Color::FromBytes(255, 92, 92);
    engine::Color waitingColor = engine::Color::FromBytes(255, 210, 63);

    void OnStart() override;
    void OnFrame() override;

    void OnChangeClicked(const std::string& action);
    void OnDefaultsClicked();
    void OnBackClicked();

    const engine::ActionInputs& inputs() const { return inputs_; }
    const std::string& waitingFor() const { return waitingFor_; }

private:
    void Take(const engine::InputSource& source);
    void Apply();
    void Refresh();

    engine::ActionInputs inputs_;
    std::string waitingFor_;  // the action whose next input is awaited
    long waitingSince_ = 0;   // frame; a press of that frame is the one that chose Change
    std::string saveProblem_;
};

}  // namespace velkarn
