/*
 * Covers the path from saved key settings to the buttons a game reads. Settings JSON is read into
 * a list of inputs per action plus a list of problems, those inputs are bound to button and axis
 * names, and the input system applies the bindings to events. A bad entry costs only its own
 * action, which falls back to its default, and loading reports the problems in a single warning.
 * Further tests cover input names in both directions, the presses of a frame as the input system
 * lists them, and a player's own file of pad mappings.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyBindings.h"
#include "tests/support/KeyEvent.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// Gives the names as InputSourceName spells them, so "space" in a file compares as "Space". at()
// throws for an action that is not in the map, which fails the test instead of adding an empty
// entry.
std::vector<std::string> NamesOf(const ActionInputs& inputs, const std::string& action) {
    std::vector<std::string> names;
    for (const InputSource& s : inputs.at(action)) names.push_back(InputSourceName(s));
    return names;
}

// A whole section as the controls screen writes it, with one action changed.
nlohmann::json SavedWith(const std::string& action, nlohmann::json value) {
    // Starts from the complete defaults, so the one changed action is the only possible source of
    // a problem.
    nlohmann::json doc = {{"keys", KeyBindings::Write(InputActions::Defaults())}};
    // A null value means "leave the action out", not "store null": SavedWith("jump", nullptr)
    // gives a section without jump.
    if (value.is_null()) {
        doc["keys"].erase(action);
    } else {
        doc["keys"][action] = std::move(value);
    }
    return doc;
}

TEST(KeyBindingsTest, EachBadBindingFallsBackToItsDefaultAndIsNamed) {
    const std::vector<std::string> jumpDefault{"Space", "W", "Up", "Pad A"};
    struct Case {
        const char* what;
        nlohmann::json doc;
        std::vector<std::string> jump;
        std::vector<std::string> problems;  // one piece of text per expected problem
    };
    const std::vector<Case> cases = {
        {"no section at all", nlohmann::json::object(), jumpDefault, {}},
        {"the section as saved", SavedWith("jump", {"K", "Pad Y"}), {"K", "Pad Y"}, {}},
        {"names in any case",
         SavedWith("jump", {"space", "pad left shoulder"}),
         {"Space", "Pad Left Shoulder"},
         {}},
        {"a missing action", SavedWith("jump", nullptr), jumpDefault, {"keys.jump is missing"}},
        {"an unknown key", SavedWith("jump", {"K", "Spcae"}), jumpDefault, {"\"Spcae\""}},
        {"an unknown pad button", SavedWith("jump", {"Pad Z"}), jumpDefault, {"\"Pad Z\""}},
        {"no input", SavedWith("jump", nlohmann::json::array()), jumpDefault, {"keys.jump has no"}},
        {"not a list", SavedWith("jump", "Space"), jumpDefault, {"keys.jump should be a list"}},
        {"not a name", SavedWith("jump", {3}), jumpDefault, {"keys.jump should hold names"}},
        {"an unknown action", SavedWith("dash", {"L"}), jumpDefault, {"keys.dash is no action"}},
        {"no object", {{"keys", 3}}, jumpDefault, {"\"keys\" is not an object"}},
    };
    for (const Case& c : cases) {
        KeyBindings read = KeyBindings::Read(c.doc);
        // One bad name drops the action's whole list: "K" with "Spcae" gives the four defaults,
        // not K alone.
        EXPECT_EQ(NamesOf(read.inputs, "jump"), c.jump) << c.what;
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(read.problems.size(), c.problems.size()) << c.what;
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            // Looks for a piece of the message only, so the rest of its wording may change without
            // breaking the test.
            EXPECT_NE(read.problems[i].find(c.problems[i]), std::string::npos)
                << c.what << ": " << read.problems[i];
        }
        EXPECT_EQ(NamesOf(read.inputs, "attack"), (std::vector<std::string>{"J", "Pad X"}))
            << c.what << ": other actions keep what they had";
    }
}

TEST(KeyBindingsTest, SharedInputsClashOnlyWithinOneGroup) {
    // Space is already among jump's defaults, so giving it to attack makes the clash.
    nlohmann::json doc = SavedWith("attack", {"Space"});
    doc["keys"]["choose"] = {"Space"};  // a menu action: no clash with a match action
    KeyBindings read = KeyBindings::Read(doc);
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0], "Space is both jump and attack");
    // Both keep the key: the player sees the clash rather than losing a binding unasked.
    EXPECT_EQ(NamesOf(read.inputs, "attack"), std::vector<std::string>{"Space"});
    EXPECT_TRUE(FindClashes(InputActions::Defaults()).empty());
}

TEST(KeyBindingsTest, LoadingWarnsOnceForEverythingWrong) {
    LogCapture log;
    nlohmann::json doc = SavedWith("jump", {"Spcae"});
    // Adds a second, different fault, so the single warning has to name both actions.
    doc["keys"].erase("attack");
    KeyBindings::Load(doc, "settings.json");
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("keys.jump"), std::string::npos);
    EXPECT_NE(log.warnings[0].find("keys.attack is missing"), std::string::npos);

    log.warnings.clear();
    // Settings with no keys section are normal, as before a player has saved any, and must not
    // warn.
    KeyBindings::Load(nlohmann::json::object(), "settings.json");
    EXPECT_TRUE(log.warnings.empty());
}

SDL_Event PadDown(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 1;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

TEST(KeyBindingsTest, RemappedKeysDriveTheGamesButtonsAndAxes) {
    ActionInputs inputs = InputActions::Defaults();
    // Assigning replaces jump's whole list, so Space, W, Up and the pad button are no longer bound
    // to it.
    inputs["jump"] = {InputSource::Key(SDL_SCANCODE_K)};
    inputs["moveLeft"] = {InputSource::Key(SDL_SCANCODE_Q)};
    Engine engine;
    InputSettings settings;
    settings.bindings = InputActions::Bind(inputs);
    auto& input = engine.AddSystem<InputSystem>(engine, std::move(settings));

    // Space stays down for the rest of the test. It does nothing while unbound, but its held state
    // is still tracked and counts once the defaults return.
    input.HandleEvent(velkarn::test::KeyEvent(true, SDL_SCANCODE_SPACE));
    input.HandleEvent(velkarn::test::KeyEvent(true, SDL_SCANCODE_Q));
    input.BeginFrame();
    EXPECT_FALSE(input.GetButton("Jump")) << "Space no longer jumps";
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
    input.HandleEvent(velkarn::test::KeyEvent(true, SDL_SCANCODE_K));
    input.BeginFrame();
    EXPECT_TRUE(input.GetButtonDown("Jump"));

    // Back to the defaults while K is held: the jump lets go, Space (held all along) takes over.
    input.SetBindings(InputBindings::Defaults());
    input.BeginFrame();
    EXPECT_TRUE(input.GetButton("Jump"));
    // Jump was held through K before the change and is held through Space after it, so the button
    // never changed state and has no edge to report.
    EXPECT_FALSE(input.GetButtonDown("Jump") || input.GetButtonUp("Jump")) << "no press came";
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f) << "Q steers no more";
}

TEST(KeyBindingsTest, EveryPressOfAFrameIsReportedOnce) {
    Engine engine;
    auto& input = engine.AddSystem<InputSystem>(engine);
    input.HandleEvent(velkarn::test::KeyEvent(true, SDL_SCANCODE_F5));  // bound to nothing
    input.HandleEvent(PadDown(SDL_CONTROLLER_BUTTON_Y));
    SDL_Event repeat = velkarn::test::KeyEvent(true, SDL_SCANCODE_F5);
    repeat.key.repeat = 1;
    input.HandleEvent(repeat);
    input.BeginFrame();
    // Presses are listed in the order they came, bound or not, and the repeat of F5 adds no second
    // entry. A controls screen can thus pick up a key that no action uses yet.
    EXPECT_EQ(input.pressed(),
              (std::vector<InputSource>{InputSource::Key(SDL_SCANCODE_F5),
                                        InputSource::Pad(SDL_CONTROLLER_BUTTON_Y)}));
    // The list belongs to one frame; a key that is merely still held does not show up again.
    input.BeginFrame();
    EXPECT_TRUE(input.pressed().empty());
}

TEST(KeyBindingsTest, EveryNameReadsBackAsItsInput) {
    // The range includes codes for which SDL has no name. They too must get a name that is their
    // own, or a saved binding would read back as another key.
    for (int code = SDL_SCANCODE_A; code < SDL_NUM_SCANCODES; ++code) {
        const InputSource key = InputSource::Key(static_cast<SDL_Scancode>(code));
        const std::string name = InputSourceName(key);
        EXPECT_EQ(ParseInputSource(name), key) << name;
    }
    for (int b = 0; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b) {
        const InputSource pad = InputSource::Pad(static_cast<SDL_GameControllerButton>(b));
        EXPECT_EQ(ParseInputSource(InputSourceName(pad)), pad) << InputSourceName(pad);
    }
}

TEST(PadMappingsTest, ThePlayersMappingFileIsReadOnTopOfSdlsOwnAndBadLinesAreSkipped) {
    velkarn::test::TempDir dir;
    // A pad SDL cannot know: its GUID is made up.
    const char* guid = "03000000badc0ffee0000000d15ea5e0";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the input system reads it.
    std::ofstream(dir.path() / "gamecontrollerdb.txt")
        << "# my own pads\n"
        << "this line is no mapping\n"
        << guid << ",Velkarn Test Pad,a:b0,b:b1,x:b2,y:b3,platform:Linux,\n";
    Engine engine;
    InputSettings settings;
    settings.openGamepads = true;
    settings.padMappingsFile = dir.path() / "gamecontrollerdb.txt";
    // The file is read while the system is being added, so it must exist by now; SDL can be asked
    // for the mapping right after.
    engine.AddSystem<InputSystem>(engine, std::move(settings));
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    // Stops here on null, because building a std::string from a null pointer is undefined.
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Velkarn Test Pad"), std::string::npos);
    // SDL allocates the returned text and leaves it to the caller to free.
    SDL_free(mapping);
}

}  // namespace
}  // namespace engine
