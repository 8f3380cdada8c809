#pragma once

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"
#include "engine/ui/UiKey.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class InputField;
class ScrollLayout;
class Selectable;

// Routes pointers, typed text and editing keys to the widgets of the screen canvases. The
// input module calls the entry points below from its events; tests call them directly.
//
// Positions are reference-screen pixels: 1280x720, origin at the upper-left, y down (what
// Window::WindowToReference gives). Every pointer id is tracked on its own: the mouse is one
// pointer, each finger of a touch screen another. The entry points return whether the UI took
// the event (a widget or a popup was under it), so the game can leave such events alone.
//
// Register it once per engine: engine.AddSystem<UiSystem>(engine).
class UiSystem : public System {
public:
    explicit UiSystem(Engine& engine);

    bool PointerDown(int pointerId, Vec2 screenPos);
    bool PointerMove(int pointerId, Vec2 screenPos);
    bool PointerUp(int pointerId, Vec2 screenPos);
    // Notches as the wheel gives them: positive turns towards the top of a list.
    bool PointerWheel(Vec2 screenPos, float notches);
    // UTF-8 text as typed (SDL_TEXTINPUT); goes to the focused input field.
    bool TextInput(std::string_view utf8);
    bool KeyDown(UiKey key);

    struct Hit {
        GameObject* object = nullptr;  // the topmost graphic's object under the point
        bool blocked = false;          // a popup took the point
        bool taken() const { return object || blocked; }
    };
    // What a pointer at this spot reaches, topmost first.
    Hit Raycast(Vec2 screenPos);

    // Lays out every canvas (drawing does this too, each frame).
    void UpdateLayout();

    InputField* focusedField() const { return focused_.get(); }
    // Moves the focus, ending the edit of the field that had it.
    void SetFocus(InputField* field);

    // How the on-screen keyboard is asked for while a field has the focus. The default uses
    // SDL's text input where SDL's video is running; tests put their own here.
    struct TextInputHooks {
        std::function<void()> start;
        std::function<void()> stop;
    };
    TextInputHooks textInput;

    void OnSceneUnloading() override;

private:
    struct Pointer {
        Ref<Selectable> press;
        Ref<ScrollLayout> scroll;
        Vec2 down{};
        Vec2 last{};
        bool dragging = false;
    };
    struct Targets {
        Selectable* press = nullptr;
        ScrollLayout* scroll = nullptr;
    };

    std::vector<Canvas*> ScreenCanvasesTopFirst() const;
    static Targets TargetsOf(GameObject* hit);

    Engine& engine_;
    std::map<int, Pointer> pointers_;
    Ref<InputField> focused_;
};

}  // namespace engine
