#include "engine/input/InputBindings.h"

namespace engine {

InputBindings InputBindings::Defaults() {
    InputBindings b;
    b.axes["Horizontal"] = AxisBinding{
        {SDL_SCANCODE_A, SDL_SCANCODE_LEFT}, {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT},   {SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {SDL_CONTROLLER_AXIS_LEFTX},
    };
    b.buttons["Jump"] = ButtonBinding{{SDL_SCANCODE_SPACE, SDL_SCANCODE_W, SDL_SCANCODE_UP},
                                      {SDL_CONTROLLER_BUTTON_A}};
    b.buttons["Fire1"] = ButtonBinding{{SDL_SCANCODE_J}, {SDL_CONTROLLER_BUTTON_X}};
    b.buttons["Cancel"] =
        ButtonBinding{{SDL_SCANCODE_ESCAPE}, {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_BACK}};
    return b;
}

}  // namespace engine
