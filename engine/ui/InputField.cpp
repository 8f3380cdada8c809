/*
 * Edits one line of text and keeps its label, caret and placeholder in step. Typed text and keys
 * change the text only while the field is focused, and each change goes through Changed, which
 * refreshes the display before it runs the callbacks. Focus is asked for through the UiSystem,
 * while SetFocused does the field's own part. The caret counts characters and stays between 0 and
 * the text's length.
 */
#include "engine/ui/InputField.h"

#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

std::string InputField::Clean(std::string_view utf8, int room) {
    std::string out;
    int count = 0;
    bool invalid = false;
    // Only characters that are kept count towards `room`; DecodeNext moves `pos` on. The warning
    // waits until after the loop, so bad text logs once per call.
    for (std::size_t pos = 0; pos < utf8.size() && count < room;) {
        bool valid = true;
        const char32_t cp = Utf8::DecodeNext(utf8, pos, &valid);
        invalid = invalid || !valid;
        if (cp < 0x20 || cp == 0x7F) continue;  // one line: no newlines, tabs or controls
        Utf8::Append(out, cp);
        ++count;
    }
    if (invalid) Log::Warning("InputField: text that was not valid UTF-8 was repaired");
    return out;
}

void InputField::SetText(std::string_view utf8) {
    std::string cleaned = Clean(utf8, characterLimit > 0 ? characterLimit : INT_MAX);
    caret_ = std::min(caret_, Utf8::Length(cleaned));
    if (cleaned == text_) return;
    text_ = std::move(cleaned);
    // New text given during an edit puts the caret at its end; otherwise the caret is only held
    // within the new length.
    if (focused_) caret_ = Utf8::Length(text_);
    Changed();
}

void InputField::InsertText(std::string_view utf8) {
    if (!focused_) return;
    // With a limit of 10 and 8 characters present, a paste of 5 keeps its first 2.
    const int room = characterLimit > 0 ? characterLimit - Utf8::Length(text_) : INT_MAX;
    if (room <= 0) return;
    const std::string typed = Clean(utf8, room);
    if (typed.empty()) return;
    text_.insert(Utf8::Offset(text_, caret_), typed);
    caret_ += Utf8::Length(typed);
    Changed();
}

void InputField::HandleKey(UiKey key) {
    if (!focused_) return;
    switch (key) {
        case UiKey::Backspace: {
            if (caret_ == 0) return;
            // The bytes between two character offsets go, so a two-byte character disappears
            // whole.
            const std::size_t from = Utf8::Offset(text_, caret_ - 1);
            text_.erase(from, Utf8::Offset(text_, caret_) - from);
            --caret_;
            Changed();
            return;
        }
        case UiKey::Left:
            caret_ = std::max(0, caret_ - 1);
            break;
        case UiKey::Right:
            caret_ = std::min(Utf8::Length(text_), caret_ + 1);
            break;
        case UiKey::Enter: {
            // A copy, so a callback that sets the text does not change what later callbacks
            // receive. Submit runs before the edit is ended.
            const std::string submitted = text_;
            RunAll(onSubmit, submitted);
            DeactivateInputField();
            return;
        }
    }
    focusTime_ = Time::unscaledTimeAsDouble();  // the caret shows at once after it moves
    UpdateDisplay();
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (auto* ui = engine().GetSystem<UiSystem>()) ui->SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    if (auto* ui = engine().GetSystem<UiSystem>()) ui->SetFocus(nullptr);
}

void InputField::SetFocused(bool focused) {
    // Without this check, a repeated call would run the end-of-edit callbacks twice.
    if (focused_ == focused) return;
    focused_ = focused;
    if (focused) {
        caret_ = Utf8::Length(text_);
        focusTime_ = Time::unscaledTimeAsDouble();
        UpdateDisplay();
        return;
    }
    UpdateDisplay();
    // The focus flag and the display are already settled here, so callbacks see a field that is no
    // longer being edited.
    const std::string ended = text_;
    RunAll(onEndEdit, ended);
}

void InputField::OnReleased(const PointerEvent&, bool click) {
    if (click) ActivateInputField();
}

void InputField::OnCreate() {
    UpdateDisplay();
}

void InputField::OnLateFrame() {
    UpdateDisplay();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Changed() {
    // Restarts the blink, so the caret is visible while typing.
    focusTime_ = Time::unscaledTimeAsDouble();
    UpdateDisplay();
    const std::string now = text_;
    RunAll(onValueChanged, now);
}

void InputField::UpdateDisplay() {
    if (Text* label = textComponent.get()) {
        label->text = text_;
        bool caretOn = focused_;
        if (caretOn && caretBlinkPeriod > 0) {
            // With a period of 1 second the caret shows for the first half second after
            // `focusTime_`, then hides for the next.
            const double phase =
                std::fmod(Time::unscaledTimeAsDouble() - focusTime_, caretBlinkPeriod);
            caretOn = phase < caretBlinkPeriod * 0.5;
        }
        // An index of -1 stands for no caret.
        label->caretIndex = caretOn ? caret_ : -1;
    }
    if (Text* hint = placeholder.get()) hint->SetEnabled(text_.empty() && !focused_);
}

void InputField::RunAll(const std::vector<TextCallback>& callbacks, const std::string& text) {
    // Runs over a copy, so a callback may add or remove callbacks without upsetting the loop.
    // Empty ones are skipped because calling them throws.
    const auto copy = callbacks;
    for (const auto& callback : copy) {
        if (callback) callback(text);
    }
}

}  // namespace engine
