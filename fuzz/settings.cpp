// The settings file as the game reads it at start, from any bytes a user or a tool left there.
#include "engine/platform/Settings.h"

#include "engine/input/KeyBindings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = velkarn::fuzz::WriteInput("settings.json", velkarn::fuzz::Text(data, size));
    engine::Settings::Use(engine::Settings::Load(file));
    engine::Settings::Section("keys");
    engine::InputActions::Bind(
        engine::KeyBindings::Load(engine::Settings::Current().document, file.string()));
    return 0;
}
