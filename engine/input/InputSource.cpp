/*
 * Translates between input codes and the names players see. Pad buttons go through a table of
 * names behind a prefix, while keys use SDL's names where these lead back to the same scancode and
 * a numbered form where they do not. Parsing tries the pad form first, then the numbered key form,
 * then SDL's names, and gives nothing for a name it cannot place.
 */
#include "engine/input/InputSource.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view kPadPrefix = "Pad ";
// Keys SDL has no name of their own for (it calls a second Return key "Return" as well).
constexpr std::string_view kKeyPrefix = "Key ";

// What each pad button is called on screen and in the settings file.
constexpr std::array<std::pair<SDL_GameControllerButton, std::string_view>, 15> kPadButtons{{
    {SDL_CONTROLLER_BUTTON_A, "A"},
    {SDL_CONTROLLER_BUTTON_B, "B"},
    {SDL_CONTROLLER_BUTTON_X, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "Y"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back"},
    {SDL_CONTROLLER_BUTTON_GUIDE, "Guide"},
    {SDL_CONTROLLER_BUTTON_START, "Start"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Left Stick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Right Stick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left Shoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right Shoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"},
}};

// The casts matter: std::tolower is undefined for negative values, which a plain char can hold for
// non-ASCII text.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::string InputSourceName(InputSource source) {
    if (source.kind == InputSource::Kind::PadButton) {
        for (const auto& [button, name] : kPadButtons) {
            if (button == source.code) return std::string(kPadPrefix) + std::string(name);
        }
        return std::string(kPadPrefix) + std::to_string(source.code);
    }
    const std::string name = SDL_GetScancodeName(static_cast<SDL_Scancode>(source.code));
    // The name is looked up again to prove it is unique to this key. SDL's second Return key,
    // scancode 158, is named "Return" but reads back as the main one, so it becomes "Key 158".
    if (!name.empty() && SDL_GetScancodeFromName(name.c_str()) == source.code) return name;
    return std::string(kKeyPrefix) + std::to_string(source.code);
}

std::optional<InputSource> ParseInputSource(std::string_view name) {
    // The name must be longer than the prefix, so a bare "Pad " is not taken as a pad button.
    if (name.size() > kPadPrefix.size() &&
        SameLetters(name.substr(0, kPadPrefix.size()), kPadPrefix)) {
        const std::string_view button = name.substr(kPadPrefix.size());
        for (const auto& [code, buttonName] : kPadButtons) {
            if (SameLetters(button, buttonName)) return InputSource::Pad(code);
        }
        // A name with the pad prefix is not tried as a key afterwards.
        return std::nullopt;
    }
    if (name.empty()) return std::nullopt;
    if (name.starts_with(kKeyPrefix)) {
        int code = 0;
        const std::string_view digits = name.substr(kKeyPrefix.size());
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
        // The number must fill the whole rest of the name: "Key 158" passes, "Key 15x" and "Key "
        // do not. Code 0 is SDL's unknown key and is refused too.
        if (error != std::errc{} || end != digits.data() + digits.size() || code <= 0 ||
            code >= SDL_NUM_SCANCODES) {
            return std::nullopt;
        }
        return InputSource::Key(static_cast<SDL_Scancode>(code));
    }
    // The copy gives SDL the terminating zero that a string_view need not have.
    const SDL_Scancode key = SDL_GetScancodeFromName(std::string(name).c_str());
    if (key == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return InputSource::Key(key);
}

}  // namespace engine
