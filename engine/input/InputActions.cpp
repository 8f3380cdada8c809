/*
 * Holds the table of player actions and turns chosen inputs into the bindings the input system
 * reads. Bind walks the table, takes the player's choice for each action or else its defaults, and
 * sorts the inputs into keys and pad buttons under the action's button or axis side. FindClashes
 * walks the same table to find inputs shared within a group.
 */
#include "engine/input/InputActions.h"

#include <algorithm>

namespace engine {

namespace {

// Every default must be a name ParseInputSource can read, since Defaults uses the result
// unchecked. The two move actions fill opposite sides of the one "Horizontal" axis.
const std::vector<InputAction> kActions = {
    {"moveLeft", "Move left", "match", "Horizontal", AxisSide::Negative, {"A", "Left", "Pad Left"}},
    {"moveRight",
     "Move right",
     "match",
     "Horizontal",
     AxisSide::Positive,
     {"D", "Right", "Pad Right"}},
    {"jump", "Jump", "match", "Jump", std::nullopt, {"Space", "W", "Up", "Pad A"}},
    {"attack", "Attack", "match", "Fire1", std::nullopt, {"J", "Pad X"}},
    {"choose",
     "Choose",
     "menus",
     "Submit",
     std::nullopt,
     {"Return", "Keypad Enter", "Pad A", "Pad Start"}},
    {"back", "Back", "menus", "Cancel", std::nullopt, {"Escape", "Pad B", "Pad Back"}},
};

// Sticks are not remapped: they steer whatever the buttons are.
const std::map<std::string, std::vector<SDL_GameControllerAxis>> kSticks = {
    {"Horizontal", {SDL_CONTROLLER_AXIS_LEFTX}},
};

// Appends without clearing, so several actions can feed the same button or axis side.
void Add(std::vector<SDL_Scancode>& keys, std::vector<SDL_GameControllerButton>& pad,
         const std::vector<InputSource>& sources) {
    for (const InputSource& s : sources) {
        if (s.kind == InputSource::Kind::Key) {
            keys.push_back(static_cast<SDL_Scancode>(s.code));
        } else {
            pad.push_back(static_cast<SDL_GameControllerButton>(s.code));
        }
    }
}

}  // namespace

std::span<const InputAction> InputActions::All() {
    return kActions;
}

// The pointer leads into the constant table and stays valid while the program runs; an unknown
// name gives null.
const InputAction* InputActions::Find(std::string_view name) {
    auto it = std::ranges::find(kActions, name, &InputAction::name);
    return it == kActions.end() ? nullptr : &*it;
}

std::vector<InputSource> InputActions::Defaults(const InputAction& action) {
    std::vector<InputSource> sources;
    for (const std::string& name : action.defaults) sources.push_back(*ParseInputSource(name));
    return sources;
}

ActionInputs InputActions::Defaults() {
    ActionInputs inputs;
    for (const InputAction& action : kActions) inputs[action.name] = Defaults(action);
    return inputs;
}

InputBindings InputActions::Bind(const ActionInputs& inputs) {
    InputBindings b;
    for (const InputAction& action : kActions) {
        auto chosen = inputs.find(action.name);
        // An action missing from the choices gets its defaults, while one present with an empty
        // list stays without keys or pad buttons.
        const std::vector<InputSource> sources =
            chosen != inputs.end() ? chosen->second : Defaults(action);
        if (!action.side) {
            ButtonBinding& button = b.buttons[action.input];
            Add(button.keys, button.padButtons, sources);
            continue;
        }
        // The first side of an axis creates the entry and the other side adds to it.
        AxisBinding& axis = b.axes[action.input];
        if (*action.side == AxisSide::Negative) {
            Add(axis.negativeKeys, axis.negativePadButtons, sources);
        } else {
            Add(axis.positiveKeys, axis.positivePadButtons, sources);
        }
        if (auto stick = kSticks.find(action.input); stick != kSticks.end()) {
            // Assigned, not appended, because both sides of the axis come through here and the
            // stick should be listed once.
            axis.padAxes = stick->second;
        }
    }
    return b;
}

// Each pair of actions is compared once, with the later one as second. If "jump" and "attack" both
// hold J, the result is J, "jump", "attack". Actions missing from the choices are skipped, not
// compared by their defaults.
std::vector<InputClash> FindClashes(const ActionInputs& inputs) {
    std::vector<InputClash> clashes;
    for (auto a = kActions.begin(); a != kActions.end(); ++a) {
        auto first = inputs.find(a->name);
        if (first == inputs.end()) continue;
        for (auto b = std::next(a); b != kActions.end(); ++b) {
            auto second = inputs.find(b->name);
            if (b->group != a->group || second == inputs.end()) continue;
            for (const InputSource& s : first->second) {
                if (std::ranges::find(second->second, s) != second->second.end()) {
                    clashes.push_back({s, a->name, b->name});
                }
            }
        }
    }
    return clashes;
}

}  // namespace engine
