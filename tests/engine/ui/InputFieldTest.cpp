/*
 * Types into an input field through the fixture's UI and checks its text, caret, callbacks and the
 * counts of keyboard starts and stops. A tap has to focus the field first, since text sent with no
 * field focused is not taken. Strings are UTF-8, and limits and caret positions count characters,
 * so many cases use letters of two bytes and an emoji of four.
 */
#include <gmock/gmock.h>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInputBridge.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

class InputFieldTest : public UiFixture {
protected:
    // The last argument is the limit of 12 characters that the tests below run into.
    InputFieldTest() : field(CreateInputField("Name", *canvas, "Your name", 12)) {
        Place(field.gameObject(), 100, 100, 400, 60);
        field.onValueChanged.push_back(
            [this](const std::string& t) { events.push_back("value " + t); });
        field.onSubmit.push_back([this](const std::string& t) { events.push_back("submit " + t); });
        field.onEndEdit.push_back([this](const std::string& t) { events.push_back("end " + t); });
    }

    void Focus() { Tap(1, At(150, 130)); }

    InputField& field;
};

// The first three inputs make 4 + 2 + 2 = 8 characters, which leaves room for four of the limit of
// 12.
TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    Focus();
    ui->TextInput("Łódź");      // 4 characters, 7 bytes
    ui->TextInput("🦊🦊");  // 2 characters, 8 bytes
    ui->TextInput("ab");
    EXPECT_EQ(Utf8::Length(field.text()), 8);
    ui->TextInput("ęśąż🦊xyz");  // only four more fit, cut between characters
    EXPECT_EQ(field.text(), "Łódź🦊🦊abęśąż");
    EXPECT_EQ(Utf8::Length(field.text()), 12);
    ui->TextInput("more");
    EXPECT_EQ(Utf8::Length(field.text()), 12);

    // SetText from code keeps the limit as well.
    field.SetText("ŁŁŁŁŁŁŁŁŁŁŁŁŁŁ");
    EXPECT_EQ(field.text(), "ŁŁŁŁŁŁŁŁŁŁŁŁ");
}

TEST_F(InputFieldTest, BackspaceAndTheCaretMoveByWholeCharacters) {
    Focus();
    ui->TextInput("a🦊ź");
    ui->KeyDown(UiKey::Backspace);
    EXPECT_EQ(field.text(), "a🦊");
    // The caret goes from 2 to 1, so the next letter lands between the two characters and leaves
    // the caret at 2.
    ui->KeyDown(UiKey::Left);
    ui->TextInput("ł");
    EXPECT_EQ(field.text(), "ał🦊");
    EXPECT_EQ(field.caretPosition(), 2);
    ui->KeyDown(UiKey::Backspace);
    ui->KeyDown(UiKey::Backspace);
    ui->KeyDown(UiKey::Backspace);  // at the start: nothing left to remove
    EXPECT_EQ(field.text(), "🦊");
    // The first step goes from 0 to 1; the second has nowhere to go and must leave the caret at
    // the end.
    ui->KeyDown(UiKey::Right);
    ui->KeyDown(UiKey::Right);
    EXPECT_EQ(field.caretPosition(), 1);
    ui->KeyDown(UiKey::Backspace);
    EXPECT_EQ(field.text(), "");
}

TEST_F(InputFieldTest, BrokenOrControlInputNeverEntersTheText) {
    Focus();
    ui->TextInput("a\n\tb\x7f");
    ui->TextInput(std::string("\xC5", 1));  // a character cut in half
    ui->TextInput("\xF0\x9F\xA6");
    // The newline, tab and delete characters are dropped, while each cut character becomes one
    // U+FFFD (EF BF BD), even when three of its bytes had arrived.
    EXPECT_EQ(field.text(), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
    field.SetText("\xC0\xAF\xED\xA0\x80");  // an overlong "/" and a UTF-16 surrogate
    // Here every bad byte counts by itself: two from the overlong form and three from the
    // surrogate.
    EXPECT_EQ(Utf8::Length(field.text()), 5);
    EXPECT_EQ(field.text().find_first_not_of("\xEF\xBF\xBD"), std::string::npos);
}

TEST_F(InputFieldTest, AClickEditsAndEnterOrAPressElsewhereEndsTheEdit) {
    auto* label = field.textComponent.get();
    auto* hint = field.placeholder.get();
    LoggedButton("yes", *canvas, 600, 100);
    EXPECT_FALSE(ui->TextInput("x")) << "typing without a focused field goes to the game";
    EXPECT_TRUE(hint->enabled());

    Focus();
    EXPECT_EQ(keyboardStarts, 1);
    EXPECT_FALSE(hint->enabled());
    ui->TextInput("Bo");
    EXPECT_EQ(label->text, "Bo");
    EXPECT_TRUE(ui->KeyDown(UiKey::Enter));
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(keyboardStops, 1);
    EXPECT_EQ(label->caretIndex, -1);

    Focus();
    ui->TextInput("b");
    // Pressing another widget ends the edit without a submit, and "end Bob" must come before the
    // button's own "yes down".
    Tap(1, At(650, 150));
    EXPECT_EQ(keyboardStops, 2);
    EXPECT_THAT(events, ElementsAre("value Bo", "submit Bo", "end Bo", "value Bob", "end Bob",
                                    "yes down", "yes up", "yes click"));
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEditAndTheCaretShowsWhileEditing) {
    // With no blinking, the caret check after the tick does not depend on the blink's phase.
    field.caretBlinkPeriod = 0;
    Focus();
    ui->TextInput("ab");
    engine.Tick(0.016f);
    EXPECT_EQ(field.textComponent->caretIndex, 2);
    field.gameObject().SetActive(false);
    EXPECT_EQ(ui->focusedField(), nullptr);
    EXPECT_EQ(keyboardStops, 1);
    EXPECT_EQ(events.back(), "end ab");
}

TEST_F(InputFieldTest, KeysFromTheInputSystemReachAFocusedFieldThroughTheBridge) {
    UiInputBridge bridge(*ui);
    Focus();
    // The caret goes 3, then 2; Backspace removes the "b", Right moves past the "c", and "d" is
    // added at the end.
    bridge.TextInput("abc");
    bridge.KeyDown(SDLK_LEFT);
    bridge.KeyDown(SDLK_BACKSPACE);
    bridge.KeyDown(SDLK_RIGHT);
    bridge.KeyDown(SDLK_a);  // not an editing key: typed letters come as text
    bridge.TextInput("d");
    EXPECT_EQ(field.text(), "acd");
    bridge.KeyDown(SDLK_KP_ENTER);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(keyboardStops, 1);
}

}  // namespace
}  // namespace engine::test
