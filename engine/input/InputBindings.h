#pragma once

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <map>
#include <string>
#include <vector>

namespace engine {

// What makes a named button: keys (by position, so WASD stays put on any layout) and
// gamepad buttons.
struct ButtonBinding {
    std::vector<SDL_Scancode> keys;
    std::vector<SDL_GameControllerButton> padButtons;
};

// A raw axis reads -1, 0 or 1: negative sources minus positive ones, each side counting once.
struct AxisBinding {
    std::vector<SDL_Scancode> negativeKeys, positiveKeys;
    std::vector<SDL_GameControllerButton> negativePadButtons, positivePadButtons;
    std::vector<SDL_GameControllerAxis> padAxes;  // a stick past the dead zone counts as a side
};

struct InputBindings {
    std::map<std::string, AxisBinding, std::less<>> axes;
    std::map<std::string, ButtonBinding, std::less<>> buttons;

    // "Horizontal": A/D, the arrow keys, the left stick and the d-pad. "Jump": Space, W, Up
    // and the pad's A. "Fire1": J and the pad's X. "Submit" (pressing the highlighted button):
    // Enter and the pad's A or Start.
    static InputBindings Defaults();
};

}  // namespace engine
