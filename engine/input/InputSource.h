#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One key (by position) or one gamepad button: what a player presses for an action.
struct InputSource {
    enum class Kind { Key, PadButton };
    Kind kind = Kind::Key;
    int code = 0;  // an SDL_Scancode or an SDL_GameControllerButton

    static InputSource Key(SDL_Scancode key) { return {Kind::Key, key}; }
    static InputSource Pad(SDL_GameControllerButton button) { return {Kind::PadButton, button}; }
    auto operator<=>(const InputSource&) const = default;
};

// The name a player reads and writes: SDL's key names ("A", "Space", "Left", "Return"), "Key "
// with the scancode for a key SDL names like another, and "Pad " with the button ("Pad A",
// "Pad Left", "Pad Start"). Reading ignores case; every name reads back as its input.
std::string InputSourceName(InputSource source);
std::optional<InputSource> ParseInputSource(std::string_view name);

}  // namespace engine
