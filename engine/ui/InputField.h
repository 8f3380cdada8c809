#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiKey.h"

namespace engine {

class Text;

// One line of typed text. A click gives it the focus (and asks for the on-screen keyboard
// where there is one); a press anywhere else, Enter, or hiding the field ends the edit.
// Everything counts in characters (code points), never bytes: the limit, the caret, and
// backspace, which removes one whole character.
class InputField : public Selectable {
public:
    using TextCallback = std::function<void(const std::string&)>;

    int characterLimit = 0;  // 0: no limit
    Ref<Text> textComponent;
    Ref<Text> placeholder;          // shown while the field is empty and not being edited
    float caretBlinkPeriod = 1.0f;  // seconds for one on-off cycle; 0 keeps the caret on
    std::vector<TextCallback> onValueChanged;
    std::vector<TextCallback> onSubmit;   // Enter
    std::vector<TextCallback> onEndEdit;  // after every edit, however it ended

    const std::string& text() const { return text_; }
    // Kept within the limit; invalid UTF-8 is replaced (and logged).
    void SetText(std::string_view utf8);
    int caretPosition() const { return caret_; }
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();

    // Editing while focused; the UI system routes typed text and keys here.
    void InsertText(std::string_view utf8);
    void HandleKey(UiKey key);

    // Cleans typed or given text: valid UTF-8, no control characters, at most `room` characters.
    // Text that was typed once and saved goes through it again when read back.
    static std::string Clean(std::string_view utf8, int room);

    void OnCreate() override;
    // Keeps the label, the caret blink and the placeholder in step.
    void OnLateFrame() override;
    void OnDisable() override;

protected:
    void OnReleased(const PointerEvent& e, bool click) override;

private:
    friend class UiSystem;
    void SetFocused(bool focused);
    void Changed();
    void UpdateDisplay();
    static void RunAll(const std::vector<TextCallback>& callbacks, const std::string& text);

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace engine
