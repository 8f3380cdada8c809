#pragma once

#include "engine/core/System.h"
#include "engine/input/PointerListener.h"

namespace engine {

class UiSystem;

// Hands the input system's pointers, text and editing keys to the UI. Lives as a system so
// that the engine owns it for as long as the input system may call it.
class UiInputBridge : public System, public PointerListener {
public:
    explicit UiInputBridge(UiSystem& ui) : ui_(ui) {}

    void PointerDown(int id, Vec2 at) override;
    void PointerMove(int id, Vec2 at) override;
    void PointerUp(int id, Vec2 at) override;
    void PointerWheel(Vec2 at, float notches) override;
    void TextInput(std::string_view utf8) override;
    void KeyDown(SDL_Keycode key) override;

private:
    UiSystem& ui_;
};

}  // namespace engine
