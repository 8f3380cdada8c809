#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBindings.h"
#include "engine/input/InputSource.h"

namespace engine {

enum class AxisSide { Negative, Positive };

// One thing a player does, and the named button or axis side of the input system it presses.
struct InputAction {
    std::string name;   // its key in the settings file's "keys" section
    std::string label;  // what the controls screen calls it
    // Actions of one group are used at the same moment, so they must never share an input;
    // a match's jump and a menu's choose may both be the pad's A.
    std::string group;
    std::string input;             // the button or axis the game reads
    std::optional<AxisSide> side;  // set when `input` is an axis
    std::vector<std::string> defaults;
};

// What each action is bound to now, by action name.
using ActionInputs = std::map<std::string, std::vector<InputSource>, std::less<>>;

struct InputActions {
    // Every action of the game, in the order the controls screen lists them: moving, jumping and
    // attacking in a match ("Horizontal", "Jump", "Fire1"), then pressing the highlighted button
    // of a screen and leaving it ("Submit", "Cancel"). The move keys also step between buttons.
    static std::span<const InputAction> All();
    static const InputAction* Find(std::string_view name);
    static std::vector<InputSource> Defaults(const InputAction& action);
    static ActionInputs Defaults();
    // The input system's bindings for these choices. The left stick always steers as well.
    static InputBindings Bind(const ActionInputs& inputs);
};

// Two actions of one group that share an input.
struct InputClash {
    InputSource source;
    std::string first, second;  // action names, in list order
};
std::vector<InputClash> FindClashes(const ActionInputs& inputs);

}  // namespace engine
