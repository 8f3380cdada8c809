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
    b.buttons["Submit"] = ButtonBinding{{SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
                                        {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_START}};
    return b;
}

}  // namespace engine
