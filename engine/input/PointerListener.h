#pragma once

#include <SDL_keycode.h>

#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// Whoever takes pointers, typed text and keys from the input system (the UI). Positions are
// reference-screen pixels (1280x720, origin upper-left, y down). The mouse is pointer 0;
// every finger on a touch screen gets its own id from 1 up while it touches.
class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void PointerDown(int pointerId, Vec2 screenPos) = 0;
    virtual void PointerMove(int pointerId, Vec2 screenPos) = 0;
    virtual void PointerUp(int pointerId, Vec2 screenPos) = 0;
    // Positive notches turn towards the top.
    virtual void PointerWheel(Vec2 screenPos, float notches) = 0;
    virtual void TextInput(std::string_view utf8) = 0;
    // Every key press, key repeats included (held Backspace keeps deleting).
    virtual void KeyDown(SDL_Keycode key) = 0;
};

}  // namespace engine
