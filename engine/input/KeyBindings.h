#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/InputActions.h"

namespace engine {

// The "keys" section of the settings file: for each action (InputActions) the list of key and
// pad button names it answers to, e.g. "jump": ["Space", "Pad A"].
struct KeyBindings {
    ActionInputs inputs;
    // Every action that kept its default, and why; every name that is no action; every input
    // two actions of one group share. Empty when the file said all of it well (or said nothing).
    std::vector<std::string> problems;

    // No section: the defaults, nothing to say. An action that is missing, empty or names an
    // unknown key or button falls back to its default.
    static KeyBindings Read(const nlohmann::json& document);
    // Read, and one warning naming the file with every problem.
    static ActionInputs Load(const nlohmann::json& document, const std::string& fileName);
    // The section as the controls screen saves it: every action with its names.
    static nlohmann::json Write(const ActionInputs& inputs);
};

}  // namespace engine
