/*
 * Feeds hand-made SDL events to the input system and checks what the game and the UI see of them.
 * Events change nothing readable until BeginFrame turns them into the held, down and up state of
 * named buttons and axes, so the tests send events, begin a frame and then read. The frame loop
 * test leaves that step to the engine's Tick and reads through the static Input calls a component
 * would use. Pointer, text and key events take another path: they reach a listener at once,
 * without a frame in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// The scancode is what the button and axis bindings go by, while the keycode in sym is what a
// listener is told. Tests that look only at buttons can leave sym unknown.
SDL_Event Key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0, SDL_Keycode sym = SDLK_UNKNOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.repeat = repeat;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    return e;
}
SDL_Event Down(SDL_Scancode code) {
    return Key(SDL_KEYDOWN, code);
}
SDL_Event Up(SDL_Scancode code) {
    return Key(SDL_KEYUP, code);
}

// The pad id ties events together: a later removal event with the same id has to release what this
// one pressed.
SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

struct Frame {
    bool held, down, up;
    // Lets one EXPECT_EQ compare all three states, so a wrong combination fails as a whole.
    bool operator==(const Frame&) const = default;
};

class InputTest : public ::testing::Test {
protected:
    // Declared before input, because the system is created inside this engine.
    Engine engine;
    InputSystem& input = engine.AddSystem<InputSystem>(engine);

    void Send(std::initializer_list<SDL_Event> events) {
        // Events are handled in list order, which matters when one key takes over from another.
        for (const SDL_Event& e : events) input.HandleEvent(e);
    }
    // Each call begins a new frame, so calling it twice without events in between shows that down
    // and up last a single frame. To read a second value of the same frame, ask the input system
    // directly.
    Frame NextFrame(std::string_view button) {
        input.BeginFrame();
        return {input.GetButton(button), input.GetButtonDown(button), input.GetButtonUp(button)};
    }
};

TEST_F(InputTest, HorizontalReadsMinusOneZeroOrOneFromEitherKeySet) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float axis;
    } cases[] = {
        {{}, 0.0f},
        {{SDL_SCANCODE_A}, -1.0f},
        {{SDL_SCANCODE_D}, 1.0f},
        {{SDL_SCANCODE_LEFT}, -1.0f},
        {{SDL_SCANCODE_RIGHT}, 1.0f},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0.0f},      // both sides cancel
        {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_D}, 1.0f},  // one side counts once
        {{SDL_SCANCODE_W, SDL_SCANCODE_SPACE}, 0.0f},  // jump keys do not steer
    };
    for (const Case& c : cases) {
        for (SDL_Scancode k : c.held) input.HandleEvent(Down(k));
        input.BeginFrame();
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.axis)
            << "case with " << c.held.size() << " keys";
        // Releases the case's keys so the next case starts from none held; the next BeginFrame
        // takes these releases in together with the new presses.
        for (SDL_Scancode k : c.held) input.HandleEvent(Up(k));
    }
}

TEST_F(InputTest, JumpGoesDownOnceThenHoldsThenGoesUp) {
    Send({Down(SDL_SCANCODE_SPACE)});
    EXPECT_EQ(NextFrame("Jump"), (Frame{true, true, false}));
    Send({Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1)});  // key repeat is not a new press
    EXPECT_EQ(NextFrame("Jump"), (Frame{true, false, false}));
    Send({Up(SDL_SCANCODE_SPACE)});
    EXPECT_EQ(NextFrame("Jump"), (Frame{false, false, true}));
    EXPECT_EQ(NextFrame("Jump"), (Frame{false, false, false}));
}

TEST_F(InputTest, ATapBetweenTwoFramesIsNotLost) {
    Send({Down(SDL_SCANCODE_J), Up(SDL_SCANCODE_J)});
    // Press and release came before the same BeginFrame, so both edges show while held is already
    // false.
    EXPECT_EQ(NextFrame("Fire1"), (Frame{false, true, true}));
    EXPECT_EQ(NextFrame("Fire1"), (Frame{false, false, false}));
}

TEST_F(InputTest, TwoKeysOfOneButtonMakeOnePress) {
    Send({Down(SDL_SCANCODE_W)});
    EXPECT_EQ(NextFrame("Jump"), (Frame{true, true, false}));
    // Up goes down before W is let go, so Jump is held throughout and reports neither a new press
    // nor a release.
    Send({Down(SDL_SCANCODE_UP), Up(SDL_SCANCODE_W)});
    EXPECT_EQ(NextFrame("Jump"), (Frame{true, false, false}));
    Send({Up(SDL_SCANCODE_UP)});
    EXPECT_EQ(NextFrame("Jump"), (Frame{false, false, true}));
}

TEST_F(InputTest, GamepadButtonsStickAndDpadMapToTheSameNames) {
    const SDL_JoystickID pad = 3;
    Send({PadButton(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_A)});
    EXPECT_EQ(NextFrame("Jump"), (Frame{true, true, false}));
    Send({PadButton(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_X)});
    EXPECT_EQ(NextFrame("Fire1"), (Frame{true, true, false}));

    struct Case {
        Sint16 stick;
        // A stick reads as -1, 0 or 1, never in between. 8000 of 32767 is about a quarter of the
        // travel and counts as rest, while 20000, about 0.6, already counts as fully pushed.
        float axis;
    } sticks[] = {{0, 0.0f}, {8000, 0.0f}, {-8000, 0.0f}, {20000, 1.0f}, {-32768, -1.0f}};
    for (const Case& c : sticks) {
        Send({PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.stick)});
        input.BeginFrame();
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.axis) << "stick at " << c.stick;
    }
    // The last stick case left the axis at full left, so the stick is centred first; otherwise the
    // -1 below would not prove that the d-pad works.
    Send({PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0),
          PadButton(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT)});
    input.BeginFrame();
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
    Send({PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 30000)});  // the vertical stick does not steer
    input.BeginFrame();
    // Still -1 from the d-pad, which has not been released.
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
}

TEST_F(InputTest, UnpluggingAPadReleasesWhatItHeld) {
    const SDL_JoystickID pad = 7;
    Send({PadButton(SDL_CONTROLLERBUTTONDOWN, pad, SDL_CONTROLLER_BUTTON_A),
          PadAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767)});
    // Takes the press in with a frame of its own, so the unplugging below shows as a release
    // alone.
    NextFrame("Jump");
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // A removal event carries the pad's id in cdevice.which, and it must match the id used for the
    // presses above.
    removed.cdevice.which = pad;
    Send({removed});
    EXPECT_EQ(NextFrame("Jump"), (Frame{false, false, true}));
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(input.gamepadCount(), 0u);
}

TEST_F(InputTest, UnknownNamesReadAsUntouched) {
    Send({Down(SDL_SCANCODE_SPACE)});
    input.BeginFrame();
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 0.0f);
    EXPECT_FALSE(input.GetButton("Fire9"));
    EXPECT_FALSE(input.GetButtonDown("jump"));  // names are exact
}

// A component reading the input in its frame tick sees a press in exactly one frame.
struct JumpCounter : Component {
    int downs = 0;
    float lastAxis = 0.0f;
    void OnFrame() override {
        if (Input::GetButtonDown("Jump")) ++downs;
        lastAxis = Input::GetAxisRaw("Horizontal");
    }
};

TEST_F(InputTest, TheFrameLoopShowsEventsInTheNextFrameOnly) {
    auto& counter = engine.CreateObject("player").AddComponent<JumpCounter>();
    engine.Tick(0.016f);
    Send({Down(SDL_SCANCODE_SPACE), Down(SDL_SCANCODE_LEFT)});
    engine.Tick(0.016f);
    // The second tick after the press would raise downs to 2 if the edge lasted longer than one
    // frame. The axis stays at -1 because Left is still held.
    engine.Tick(0.016f);
    EXPECT_EQ(counter.downs, 1);
    EXPECT_EQ(counter.lastAxis, -1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

// Turns each call into one line of text, so a whole sequence can be compared with a list, order
// included.
struct RecordingListener : PointerListener {
    std::vector<std::string> calls;
    void PointerDown(int id, Vec2 p) override { Add("down", id, p); }
    void PointerMove(int id, Vec2 p) override { Add("move", id, p); }
    void PointerUp(int id, Vec2 p) override { Add("up", id, p); }
    // Puts the notches where the other lines have the pointer id: one notch at (3, 4) would read
    // "wheel 1 3,4".
    void PointerWheel(Vec2 p, float notches) override { Add("wheel", int(notches), p); }
    void TextInput(std::string_view text) override { calls.push_back("text " + std::string(text)); }
    void KeyDown(SDL_Keycode key) override { calls.push_back("key " + std::to_string(key)); }
    void Add(const char* what, int id, Vec2 p) {
        // Coordinates are cut to whole pixels, so expected values should be whole numbers or allow
        // for the lost fraction.
        calls.push_back(std::string(what) + " " + std::to_string(id) + " " +
                        std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

// SDL_Event is a union whose motion and button parts are laid out differently, so the position has
// to go into the part that fits the type. The default id 0 stands for an ordinary mouse.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the surface from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(InputPointers, MouseAndFingersReachTheListenerInReferencePixels) {
    Engine engine;
    InputSettings settings;
    // A plain doubling makes the conversion visible in the results: a click at 10,20 must arrive
    // as 20,40.
    settings.toReference = [](Vec2 p) { return Vec2{p.x * 2.0f, p.y * 2.0f}; };
    auto& input = engine.AddSystem<InputSystem>(engine, settings);
    RecordingListener ui;
    input.SetPointerListener(&ui);

    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 5, 5));  // hovering is not a drag
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 15, 20));
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 15, 25));
    // The same touch reported again as a mouse must not press twice.
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
    // Without a window, touch coordinates span the reference screen before conversion.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 200, 0.25f, 0.0f));
    input.HandleEvent(Finger(SDL_FINGERUP, 100, 0.5f, 0.5f));
    input.HandleEvent(Finger(SDL_FINGERDOWN, 300, 0.0f, 0.0f));  // takes the freed id
    input.HandleEvent(Finger(SDL_FINGERMOTION, 200, 0.5f, 0.0f));

    // The mouse is pointer 0 and fingers take the lowest free id from 1. Finger 100 gets 1 and
    // finger 200 gets 2; once 100 lifts, finger 300 gets 1 again. The point 0.5,0.5 is 640,360 on
    // a 1280 by 720 screen, and doubling makes it 1280,720.
    const std::vector<std::string> expected = {
        "down 0 20,40", "move 0 30,40",  "up 0 30,50", "down 1 1280,720",
        "down 2 640,0", "up 1 1280,720", "down 1 0,0", "move 2 1280,0",
    };
    EXPECT_EQ(ui.calls, expected);
}

TEST(InputPointers, TextAndKeysReachTheListenerKeyRepeatsIncluded) {
    Engine engine;
    auto& input = engine.AddSystem<InputSystem>(engine);
    RecordingListener ui;
    input.SetPointerListener(&ui);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array, so the copy is bounded by the array's size and
    // always ends in a zero.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "é");
    input.HandleEvent(text);
    input.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 0, SDLK_BACKSPACE));
    input.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 1, SDLK_BACKSPACE));
    const std::string backspace = "key " + std::to_string(SDLK_BACKSPACE);
    // Two backspaces are expected: a listener gets repeats so that a held key keeps deleting,
    // whereas a button ignores them.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"text é", backspace, backspace}));
}

}  // namespace
}  // namespace engine
