#pragma once

#include <SDL_events.h>

namespace velkarn::test {

// A key going down or up, as SDL reports it (the key by position).
inline SDL_Event KeyEvent(bool down, SDL_Scancode key) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.keysym.scancode = key;
    return e;
}

}  // namespace velkarn::test
