/*
 * Turns SDL events into named buttons and axes for the game and into pointer, key and text calls
 * for a listener. Events change the live state at once and leave presses and releases pending;
 * BeginFrame then publishes them as the state that game code reads for one frame. OnInput does
 * both in that order. Mouse and touch skip this buffering and reach the listener as they arrive.
 * The static Input functions forward to the system of the running engine.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

namespace {
// Where touches land when no window can tell its size: the reference screen itself.
constexpr Vec2 kReferenceSize{1280.0f, 720.0f};
}  // namespace

InputSystem::InputSystem(Engine& engine, InputSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
    // The bindings are moved out and put back by SetBindings, which also creates the button and
    // axis states that belong to them.
    SetBindings(std::move(settings_.bindings));
    if (settings_.openGamepads) MainThread::Call([this] { OpenGamepads(); });
}

// Pads plugged in already are announced by SDL as if just added, so the next frames open them.
void InputSystem::OpenGamepads() {
    // A failure here costs the pads alone; keyboard, mouse and touch go on working.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("No gamepads: ") + SDL_GetError());
        return;
    }
    // Remembered so that the destructor shuts down the subsystem only if it was started here.
    gamepadsStarted_ = true;
    AddPadMappings();
}

// Keeps one state for each bound button and axis and none besides. RefreshButtons and BeginFrame
// look up the binding of each state without checking the result, so they depend on this.
void InputSystem::SetBindings(InputBindings bindings) {
    settings_.bindings = std::move(bindings);
    std::erase_if(buttons_,
                  [this](const auto& b) { return !settings_.bindings.buttons.contains(b.first); });
    // Indexing creates the missing states and leaves existing ones as they are, so a button that
    // is held through the change stays held.
    for (const auto& [name, binding] : settings_.bindings.buttons) buttons_[name];
    axes_.clear();
    for (const auto& [name, binding] : settings_.bindings.axes) axes_[name] = LiveAxis(binding);
    // Brings the live state in line with the new bindings, so a key already down is not taken for
    // a new press at the next event.
    RefreshButtons();
    // Being bound anew is no press: the key just chosen for "Submit" must not press a button.
    for (auto& [name, b] : buttons_) b.pendingDown = b.pendingUp = false;
}

// Pads SDL does not know yet become usable through the player's own mapping lines; the ones it
// knows keep SDL's mapping unless the file names them too.
void InputSystem::AddPadMappings() {
    std::error_code ec;
    const auto& file = settings_.padMappingsFile;
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return;
    const int added = SDL_GameControllerAddMappingsFromFile(file.string().c_str());
    if (added < 0) {
        Log::Warning("pad mappings " + file.string() + " cannot be read (" + SDL_GetError() +
                     "); only SDL's own mappings are used");
    } else {
        Log::Info("pad mappings " + file.string() + ": " + std::to_string(added) + " read");
    }
}

// The pads are closed first, while the subsystem that owns them is still running.
InputSystem::~InputSystem() {
    for (auto& [id, pad] : pads_) {
        if (pad.handle) SDL_GameControllerClose(pad.handle);
    }
    if (gamepadsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputSystem* InputSystem::Current() {
    return Engine::Exists() ? Engine::Get().GetSystem<InputSystem>() : nullptr;
}

void InputSystem::OnInput() {
    // SDL's events are the main thread's. A frame run on another (the first one, drawn while
    // the window opens) takes none: nobody has seen the window to do anything in it yet.
    if (settings_.pumpEvents && MainThread::IsCurrent()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
    }
    // Runs even when no events were taken, so that a press or release still ends after one frame.
    BeginFrame();
}

// Publishes what gathered since the last call and empties the pending marks. A button tapped and
// let go between two frames reads as down and up in the same frame, with held false, so a quick
// tap is not lost.
void InputSystem::BeginFrame() {
    pressed_ = std::exchange(pendingPressed_, {});
    for (auto& [name, b] : buttons_) {
        b.held = b.live;
        b.down = std::exchange(b.pendingDown, false);
        b.up = std::exchange(b.pendingUp, false);
    }
    // Axes keep no pending marks; they show what is held or tilted at this moment.
    for (auto& [name, value] : axes_) {
        value = LiveAxis(settings_.bindings.axes.find(name)->second);
    }
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            engine_.RequestQuit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            HandlePadAdded(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            HandlePadRemoved(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Indexing makes an entry if the pad has none yet, so an entry can exist without an
            // opened handle. That is why the handle is tested before closing.
            Pad& pad = pads_[event.cbutton.which];
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                pad.buttons.insert(event.cbutton.button);
                pendingPressed_.push_back(
                    InputSource::Pad(static_cast<SDL_GameControllerButton>(event.cbutton.button)));
            } else {
                pad.buttons.erase(event.cbutton.button);
            }
            RefreshButtons();
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The index is checked because it selects an element of the pad's axis array.
            if (event.caxis.axis < SDL_CONTROLLER_AXIS_MAX) {
                // No button refresh is needed: sticks feed axes alone, and these are read in
                // BeginFrame.
                pads_[event.caxis.which].axes[event.caxis.axis] = event.caxis.value;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
            HandleMouse(event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event.tfinger);
            break;
        case SDL_TEXTINPUT:
            if (listener_) listener_->TextInput(event.text.text);
            break;
        default:
            break;
    }
}

// The listener hears repeats, as a text field needs for a held Backspace, but the game state
// ignores them. It also gets the key code of the player's layout, while bindings go by the
// scancode, which is the position.
void InputSystem::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.type == SDL_KEYDOWN) {
        if (listener_) listener_->KeyDown(key.keysym.sym);
        if (key.repeat) return;
        keys_.insert(key.keysym.scancode);
        pendingPressed_.push_back(InputSource::Key(key.keysym.scancode));
    } else {
        keys_.erase(key.keysym.scancode);
    }
    RefreshButtons();
}

void InputSystem::HandlePadAdded(int deviceIndex) {
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // The event for an added pad carries a device index, but later events name the pad by its
    // instance id, so that id is the key in pads_.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad& pad = pads_[id];
    if (pad.handle && pad.handle != handle) SDL_GameControllerClose(pad.handle);
    pad.handle = handle;
    // SDL may know no name for a pad and return null.
    const char* name = SDL_GameControllerName(handle);
    Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

// An unplugged pad lets go of everything it held, so nothing stays pressed.
void InputSystem::HandlePadRemoved(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    if (it->second.handle) SDL_GameControllerClose(it->second.handle);
    pads_.erase(it);
    RefreshButtons();
    Log::Info("Gamepad disconnected");
}

// Compares each button's sources taken together with its last live state. With W held for "Jump",
// pressing Space too is no second press, and the release comes when both are up. The pending marks
// are set here but not cleared, so they last until BeginFrame collects them.
void InputSystem::RefreshButtons() {
    for (auto& [name, b] : buttons_) {
        const ButtonBinding& binding = settings_.bindings.buttons.find(name)->second;
        const bool now = KeyHeld(binding.keys) || PadButtonHeld(binding.padButtons);
        if (now && !b.live) b.pendingDown = true;
        if (!now && b.live) b.pendingUp = true;
        b.live = now;
    }
}

bool InputSystem::KeyHeld(const std::vector<SDL_Scancode>& keys) const {
    return std::any_of(keys.begin(), keys.end(),
                       [this](SDL_Scancode k) { return keys_.contains(k); });
}

bool InputSystem::PadButtonHeld(const std::vector<SDL_GameControllerButton>& buttons) const {
    for (const auto& [id, pad] : pads_) {
        for (SDL_GameControllerButton b : buttons) {
            if (pad.buttons.contains(b)) return true;
        }
    }
    return false;
}

// Gives 1 for the positive side alone, -1 for the negative side alone and 0 for both or neither.
// Keys, pad buttons and sticks of every pad count together, so two sources on one side still give
// 1.
float InputSystem::LiveAxis(const AxisBinding& axis) const {
    bool negative = KeyHeld(axis.negativeKeys) || PadButtonHeld(axis.negativePadButtons);
    bool positive = KeyHeld(axis.positiveKeys) || PadButtonHeld(axis.positivePadButtons);
    // 32767 is the top of SDL's axis range. A dead zone of 0.5 gives 16383.5, so a stick at 16383
    // does not count and one at 16384 does.
    const float threshold = settings_.stickDeadZone * 32767.0f;
    for (const auto& [id, pad] : pads_) {
        for (SDL_GameControllerAxis a : axis.padAxes) {
            const float v = pad.axes[a];
            negative = negative || v < -threshold;
            positive = positive || v > threshold;
        }
    }
    return static_cast<float>(positive) - static_cast<float>(negative);
}

// Without a converter, window points are passed on unchanged.
Vec2 InputSystem::ToReference(Vec2 windowPoint) const {
    return settings_.toReference ? settings_.toReference(windowPoint) : windowPoint;
}

void InputSystem::HandleMouse(const SDL_Event& event) {
    // Touch screens also report their touches as a mouse; the fingers already count.
    if (event.type == SDL_MOUSEWHEEL) {
        if (event.wheel.which == SDL_TOUCH_MOUSEID || !listener_) return;
        // SDL marks a wheel with reversed direction as flipped; the factor turns its sign back.
        const float notches = static_cast<float>(event.wheel.y) *
                              (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
        listener_->PointerWheel(mousePosition_, notches);
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        // The position is kept even with no button down, because wheel events are sent to the
        // listener at this point. Moves are passed on only during a press.
        mousePosition_ = ToReference({float(event.motion.x), float(event.motion.y)});
        if (mouseDown_ && listener_) listener_->PointerMove(0, mousePosition_);
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return;
    mousePosition_ = ToReference({float(button.x), float(button.y)});
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    // A repeated down or up is dropped, so the listener gets them in pairs.
    if (down == mouseDown_) return;
    // Recorded before the listener is checked, so the state stays right while nobody listens.
    mouseDown_ = down;
    if (!listener_) return;
    if (down) {
        listener_->PointerDown(0, mousePosition_);
    } else {
        listener_->PointerUp(0, mousePosition_);
    }
}

// Gives each touch a small pointer id for as long as it lasts. Ids start at 1 because 0 is the
// mouse.
void InputSystem::HandleFinger(const SDL_TouchFingerEvent& finger) {
    // A mouse reported as a touch is already the mouse pointer.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    Vec2 size = kReferenceSize;
    if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        size = {float(w), float(h)};
    }
    // SDL gives finger positions as fractions of the window, so 0.5 across a window 1280 wide
    // becomes 640 before conversion.
    const Vec2 at = ToReference({finger.x * size.x, finger.y * size.y});
    const auto key = std::make_pair(finger.touchId, finger.fingerId);
    auto it = fingers_.find(key);
    if (finger.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;
        // Takes the lowest free id: with fingers 1 and 2 down, lifting the first lets the next
        // touch be 1 again.
        int id = 1;
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [id](const auto& f) { return f.second == id; })) {
            ++id;
        }
        fingers_[key] = id;
        if (listener_) listener_->PointerDown(id, at);
        return;
    }
    // A move or release of a finger whose touch was not recorded is ignored.
    if (it == fingers_.end()) return;
    // Copied out first, because erasing the entry makes the iterator invalid.
    const int id = it->second;
    if (finger.type == SDL_FINGERUP) fingers_.erase(it);
    if (!listener_) return;
    if (finger.type == SDL_FINGERUP) {
        listener_->PointerUp(id, at);
    } else {
        listener_->PointerMove(id, at);
    }
}

const InputSystem::ButtonState* InputSystem::FindButton(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it != buttons_.end()) return &it->second;
    WarnUnknown("button", name);
    return nullptr;
}

void InputSystem::WarnUnknown(std::string_view kind, std::string_view name) const {
    // Inserting succeeds only the first time, so a misspelt name asked for every frame is logged
    // once. Buttons and axes share this set of names.
    if (warned_.emplace(name).second) {
        Log::Warning("No input " + std::string(kind) + " is called \"" + std::string(name) + "\"");
    }
}

// Returns the value stored by the last BeginFrame or SetBindings, so it stays the same throughout
// a frame's game code; an unknown axis reads 0.
float InputSystem::GetAxisRaw(std::string_view axis) const {
    auto it = axes_.find(axis);
    if (it != axes_.end()) return it->second;
    WarnUnknown("axis", axis);
    return 0.0f;
}

bool InputSystem::GetButton(std::string_view button) const {
    const ButtonState* b = FindButton(button);
    return b && b->held;
}

// True from the BeginFrame that collected the press until the next one, however long the button is
// held.
bool InputSystem::GetButtonDown(std::string_view button) const {
    const ButtonState* b = FindButton(button);
    return b && b->down;
}

bool InputSystem::GetButtonUp(std::string_view button) const {
    const ButtonState* b = FindButton(button);
    return b && b->up;
}

// With no engine, or none that has an input system, axes read 0 and buttons read as not pressed.
float Input::GetAxisRaw(std::string_view axis) {
    const InputSystem* input = InputSystem::Current();
    return input ? input->GetAxisRaw(axis) : 0.0f;
}

bool Input::GetButton(std::string_view button) {
    const InputSystem* input = InputSystem::Current();
    return input && input->GetButton(button);
}

bool Input::GetButtonDown(std::string_view button) {
    const InputSystem* input = InputSystem::Current();
    return input && input->GetButtonDown(button);
}

bool Input::GetButtonUp(std::string_view button) {
    const InputSystem* input = InputSystem::Current();
    return input && input->GetButtonUp(button);
}

}  // namespace engine
