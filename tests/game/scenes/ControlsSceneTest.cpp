/*
 * Drives the controls screen in a running engine with key events and pointer taps, then checks the
 * texts on it, the input system and the settings file. Open prepares the file, makes it the
 * current settings, binds its keys, loads the scene and points the screen at the same file, so it
 * has to come before the helpers that use the screen. A change is then a tap on a row's button
 * followed by a key press. Settings, prefs and config outlive a test, so the destructor resets
 * them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/input/InputSystem.h"
#include "engine/input/KeyBindings.h"
#include "engine/platform/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/Config.h"
#include "game/progression/MenuUI.h"
#include "game/ui/ControlsScreen.h"
#include "tests/game/scenes/SceneEngine.h"
#include "tests/support/KeyEvent.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace velkarn {
namespace {

class ControlsSceneTest : public ::testing::Test {
protected:
    ControlsSceneTest() {
        test::PrepareSceneEngine(engine);
        input = &engine.AddSystem<engine::InputSystem>(engine);
    }
    ~ControlsSceneTest() override {
        engine::Settings::Use({});
        engine::Prefs::Use(nullptr);
        Config::Reset();
    }

    // With no text no file is written, and the screen starts from the default keys.
    void Open(const std::string& settingsText = "") {
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads it.
        if (!settingsText.empty()) std::ofstream(file) << settingsText;
        engine::Settings::Use(engine::Settings::Load(file));
        input->SetBindings(engine::InputActions::Bind(
            engine::KeyBindings::Read(engine::Settings::Current().document).inputs));
        ASSERT_TRUE(engine.scenes().LoadScene("Controls"));
        Frames(1);
        screen = engine.FindObjectOfType<ControlsScreen>();
        ASSERT_TRUE(screen);
        // Has to be set before a key is changed, so that the screen saves into the temporary
        // folder, where Saved looks.
        screen->settingsFile = file;
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    void Key(bool down, SDL_Scancode code) { input->HandleEvent(test::KeyEvent(down, code)); }
    // Press and release each get a frame of their own, so the game sees the key go down and come
    // up as two separate steps.
    void PressKey(SDL_Scancode code) {
        Key(true, code);
        Frames(1);
        Key(false, code);
        Frames(1);
    }
    const ControlsScreen::Row& RowOf(const std::string& action) const {
        for (const auto& row : screen->rows) {
            if (row.action == action) return row;
        }
        // An unknown action ends the test here with its name, since there is no row to return a
        // reference to.
        throw std::runtime_error("no row " + action);
    }
    void Tap(const engine::Button& button) {
        auto* ui = engine.GetSystem<engine::UiSystem>();
        // The tap is aimed at the centre of the button's rectangle, so the layout must be up to
        // date before it is read.
        ui->UpdateLayout();
        const auto at = button.GetComponent<engine::RectTransform>()->ScreenRect().center();
        ui->PointerDown(0, at);
        ui->PointerUp(0, at);
        Frames(1);
    }
    void ChangeTo(const std::string& action, SDL_Scancode key) {
        Tap(*RowOf(action).changeBtn);
        PressKey(key);
    }
    nlohmann::json Saved() const {
        std::ifstream in(file);
        // The false turns parse exceptions off: a missing or broken file gives a discarded value.
        return nlohmann::json::parse(in, nullptr, false);
    }

    engine::Engine engine;
    engine::InputSystem* input = nullptr;
    velkarn::test::TempDir dir;
    // The subfolder does not exist at first, which is why Open creates it. The path is built from
    // dir, so dir must be declared above.
    std::filesystem::path file = dir.path() / "velkarn" / "settings.json";
    ControlsScreen* screen = nullptr;
};

TEST_F(ControlsSceneTest, ANewKeyWorksAtOnceKeepsThePadButtonAndIsSaved) {
    Open();
    EXPECT_EQ(RowOf("jump").inputsTxt->text, "Space, W, Up, Pad A");
    Tap(*RowOf("jump").changeBtn);
    EXPECT_EQ(screen->waitingFor(), "jump");
    EXPECT_EQ(RowOf("jump").inputsTxt->text, "Press a key or pad button...");
    PressKey(SDL_SCANCODE_K);
    // The new key replaces all three keyboard keys, Space, W and Up, while the pad button stays.
    EXPECT_EQ(RowOf("jump").inputsTxt->text, "K, Pad A");
    EXPECT_EQ(Saved()["keys"]["jump"], nlohmann::json({"K", "Pad A"}));
    EXPECT_EQ(Saved()["keys"]["attack"], nlohmann::json({"J", "Pad X"})) << "every action saved";

    Key(true, SDL_SCANCODE_SPACE);
    Frames(1);
    EXPECT_FALSE(input->GetButton("Jump")) << "Space jumps no more";
    // Space is still held down here, so the jump seen below can only come from K.
    Key(true, SDL_SCANCODE_K);
    Frames(1);
    EXPECT_TRUE(input->GetButtonDown("Jump"));

    // The next run reads what was saved, with nothing to warn about.
    LogCapture log;
    // Loads the file from disk again instead of using the settings in memory, as a new start of
    // the game would.
    auto inputs = engine::KeyBindings::Load(engine::Settings::Load(file).document, file.string());
    EXPECT_EQ(inputs.at("jump").front(), engine::InputSource::Key(SDL_SCANCODE_K));
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(ControlsSceneTest, AKeyTakenByTwoActionsIsShownOnBothUntilOneChanges) {
    Open();
    ChangeTo("attack", SDL_SCANCODE_SPACE);
    for (const auto& [action, note] :
         {std::pair{"attack", "Space is also Jump"}, std::pair{"jump", "Space is also Attack"}}) {
        EXPECT_EQ(RowOf(action).clashTxt->text, note);
        EXPECT_EQ(RowOf(action).inputsTxt->color, screen->clashColor) << action;
    }
    EXPECT_NE(screen->statusTxt->text.find("share"), std::string::npos);
    EXPECT_EQ(RowOf("choose").clashTxt->text, "") << "other rows are clear";

    // Only jump is changed, yet the note on attack must go too: a change to one row has to refresh
    // the others.
    ChangeTo("jump", SDL_SCANCODE_I);
    EXPECT_EQ(RowOf("attack").clashTxt->text, "");
    EXPECT_EQ(RowOf("attack").inputsTxt->color, screen->inkColor);
    EXPECT_EQ(screen->statusTxt->text.find("share"), std::string::npos);
}

TEST_F(ControlsSceneTest, TheKeysReachTheScreenWithoutTakingTheKeyThatChose) {
    // A bare scene with one marker object serves as the menu, so leaving the screen can be seen
    // without building the real one.
    engine.scenes().Register("Menu", [](engine::Engine& e) { e.CreateObject("Menu marker"); });
    Open();
    // The first Change holds the highlight; Return presses it and is not taken for the action.
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(screen->waitingFor(), "moveLeft");
    // More frames after the release of Return: the screen must go on waiting and not pick that key
    // up late.
    Frames(3);
    EXPECT_EQ(screen->waitingFor(), "moveLeft");
    PressKey(SDL_SCANCODE_Q);
    EXPECT_EQ(RowOf("moveLeft").inputsTxt->text, "Q, Pad Left");

    // Escape, the Back key, leaves the screen for the menu.
    PressKey(SDL_SCANCODE_ESCAPE);
    Frames(1);
    EXPECT_TRUE(engine.Find("Menu marker"));
}

TEST_F(ControlsSceneTest, DefaultsPutEveryActionBack) {
    // The file gives J to both jump and attack, so the clash has to show as soon as the screen
    // opens, before anything is changed.
    Open(R"({"keys": {"moveLeft": ["Q"], "moveRight": ["E"], "jump": ["J"], "attack": ["J"],
                      "choose": ["Return"], "back": ["Escape"]}})");
    EXPECT_NE(RowOf("jump").clashTxt->text, "");
    Tap(*screen->defaultsBtn);
    EXPECT_EQ(screen->inputs(), engine::InputActions::Defaults());
    EXPECT_EQ(Saved()["keys"], engine::KeyBindings::Write(engine::InputActions::Defaults()));
    EXPECT_EQ(RowOf("jump").clashTxt->text, "");
    EXPECT_TRUE(screen->backBtn->gameObject().activeSelf()) << "the menu is there to go back to";
}

TEST_F(ControlsSceneTest, ASettingsFileThatCannotBeReadIsNotReplaced) {
    LogCapture log;
    // The text ends in a comma with no closing brace, so it does not parse. Saving over it would
    // lose what the player had written.
    Open(R"({"keys": {"jump": ["K"]},)");
    ChangeTo("jump", SDL_SCANCODE_L);
    EXPECT_EQ(RowOf("jump").inputsTxt->text, "L, Pad A") << "the change still works this run";
    EXPECT_NE(screen->statusTxt->text.find("Not saved"), std::string::npos);
    std::ifstream in(file);
    // Compared as raw text, since a file that does not parse has no values to compare.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"keys": {"jump": ["K"]},)");
}

// Open is not used here, so the screen has not been pointed at the temporary file; this test
// therefore changes no keys.
TEST_F(ControlsSceneTest, TheMenusControlsButtonLeadsHereAndBackLeadsBack) {
    ASSERT_TRUE(engine.scenes().LoadScene("Menu"));
    Frames(2);
    ASSERT_TRUE(MenuUI::instance);
    Tap(*MenuUI::instance->controlsBtn);
    Frames(1);
    // Looked up afresh, because the button loaded the scene and the fixture's pointer has not been
    // set yet.
    screen = engine.FindObjectOfType<ControlsScreen>();
    ASSERT_TRUE(screen);
    Frames(1);
    ASSERT_TRUE(screen->backBtn->gameObject().activeInHierarchy());
    Tap(*screen->backBtn);
    Frames(1);
    EXPECT_TRUE(MenuUI::instance);
    EXPECT_FALSE(engine.FindObjectOfType<ControlsScreen>());
}

}  // namespace
}  // namespace velkarn
