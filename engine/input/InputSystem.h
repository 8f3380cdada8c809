#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputSource.h"
#include "engine/input/PointerListener.h"

namespace engine {

class Engine;

struct InputSettings {
    // Take SDL's events each frame (when a window exists; the window only watches them).
    bool pumpEvents = false;
    // Start SDL's game controller support, so that pads plugged in now or later are opened.
    bool openGamepads = false;
    // Window coordinates -> reference-screen pixels (the render module's viewport). Unset:
    // window coordinates are taken as they are.
    std::function<Vec2(Vec2 windowPoint)> toReference;
    // Share of full tilt a stick must pass before it counts.
    float stickDeadZone = 0.35f;
    InputBindings bindings = InputBindings::Defaults();
    // The player's own pad mappings (SDL's gamecontrollerdb.txt format), read on top of SDL's
    // built-in ones when gamepads are opened. A missing file is fine; a bad one is warned about.
    std::filesystem::path padMappingsFile;
};

// Keyboard, gamepads, mouse and touch. Key and pad events become named axes and buttons whose
// frame values hold still during a frame: events that arrive between two frames show up in
// the next frame (BeginFrame, run by OnInput at the start of every frame). A press and release
// between two frames still reads as went-down and went-up in the next frame.
// Pointers and text go straight on to the pointer listener (the UI).
class InputSystem : public System {
public:
    explicit InputSystem(Engine& engine, InputSettings settings = {});
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The running engine's input system, if it has one.
    static InputSystem* Current();

    void OnInput() override;
    // Every SDL event goes through here (OnInput feeds it when pumping; a loop that polls
    // SDL itself calls it instead).
    void HandleEvent(const SDL_Event& event);
    // Makes what happened since the previous frame this frame's state.
    void BeginFrame();

    // -1, 0 or 1; 0 for an unknown axis.
    float GetAxisRaw(std::string_view axis) const;
    bool GetButton(std::string_view button) const;      // held
    bool GetButtonDown(std::string_view button) const;  // went down since the previous frame
    bool GetButtonUp(std::string_view button) const;    // went up since the previous frame

    // New bindings take effect at once: whatever is held counts as held under its new names,
    // without going down or up.
    void SetBindings(InputBindings bindings);
    const InputBindings& bindings() const { return settings_.bindings; }
    // Every key and pad button that went down since the previous frame, whatever it is bound
    // to, in order (the controls screen takes the next one for an action).
    const std::vector<InputSource>& pressed() const { return pressed_; }

    void SetPointerListener(PointerListener* listener) { listener_ = listener; }
    std::size_t gamepadCount() const { return pads_.size(); }

private:
    struct Pad {
        SDL_GameController* handle = nullptr;
        std::set<int> buttons;
        std::array<std::int16_t, SDL_CONTROLLER_AXIS_MAX> axes{};
    };
    struct ButtonState {
        bool live = false;  // held right now
        bool pendingDown = false, pendingUp = false;
        bool held = false, down = false, up = false;  // this frame
    };

    void HandleKey(const SDL_KeyboardEvent& key);
    void HandlePadAdded(int deviceIndex);
    void HandlePadRemoved(SDL_JoystickID id);
    void HandleMouse(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void RefreshButtons();
    void OpenGamepads();
    void AddPadMappings();
    bool KeyHeld(const std::vector<SDL_Scancode>& keys) const;
    bool PadButtonHeld(const std::vector<SDL_GameControllerButton>& buttons) const;
    float LiveAxis(const AxisBinding& axis) const;
    Vec2 ToReference(Vec2 windowPoint) const;
    const ButtonState* FindButton(std::string_view name) const;
    void WarnUnknown(std::string_view kind, std::string_view name) const;

    Engine& engine_;
    InputSettings settings_;
    PointerListener* listener_ = nullptr;
    std::set<int> keys_;
    std::map<SDL_JoystickID, Pad> pads_;
    std::map<std::string, ButtonState, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;  // this frame
    std::vector<InputSource> pendingPressed_, pressed_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    bool gamepadsStarted_ = false;
    bool mouseDown_ = false;
    Vec2 mousePosition_{};
    mutable std::set<std::string, std::less<>> warned_;
};

// The running engine's input, read where the game reads it ("Horizontal", "Jump", "Fire1").
// Without an input system everything reads as untouched.
class Input {
public:
    static float GetAxisRaw(std::string_view axis);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
};

}  // namespace engine
