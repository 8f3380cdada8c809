/*
 * Passes input callbacks on to the UiSystem it refers to, which must outlive it. The callbacks
 * return nothing, so the UI's answer about having taken an event is dropped here.
 */
#include "engine/ui/UiInputBridge.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void UiInputBridge::PointerDown(int id, Vec2 at) {
    ui_.PointerDown(id, at);
}
void UiInputBridge::PointerMove(int id, Vec2 at) {
    ui_.PointerMove(id, at);
}
void UiInputBridge::PointerUp(int id, Vec2 at) {
    ui_.PointerUp(id, at);
}
void UiInputBridge::PointerWheel(Vec2 at, float notches) {
    ui_.PointerWheel(at, notches);
}
void UiInputBridge::TextInput(std::string_view utf8) {
    ui_.TextInput(utf8);
}

// Both Enter keys become the one UiKey::Enter; a key without a UiKey is ignored.
void UiInputBridge::KeyDown(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            ui_.KeyDown(UiKey::Backspace);
            break;
        case SDLK_LEFT:
            ui_.KeyDown(UiKey::Left);
            break;
        case SDLK_RIGHT:
            ui_.KeyDown(UiKey::Right);
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            ui_.KeyDown(UiKey::Enter);
            break;
        default:
            break;
    }
}

}  // namespace engine
