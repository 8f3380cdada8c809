/*
 * Keeps the opening of the sound device apart from the building of the sound and input systems, so
 * that each can happen on its own thread. SetupSoundAndInput adds an AudioSystem that expects its
 * device later, OpenSound opens the device, and UseSound joins the two once both are ready. When
 * no window is wanted, the audio is silent and no device is opened.
 */
#include "app/SoundSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyBindings.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/UiInputBridge.h"
#include "engine/ui/UiSystem.h"

namespace velkarn {

namespace {

// Null when there is no render system or its backend is not a window, so callers have to check.
engine::Window* GameWindow(engine::Engine& engine) {
    auto* render = engine.GetSystem<engine::RenderSystem>();
    return render ? dynamic_cast<engine::Window*>(&render->backend()) : nullptr;
}

}  // namespace

std::optional<engine::SdlMixerDriver::Device> OpenSound(const Options& options) {
    if (!options.WantsWindow()) return std::nullopt;
    return engine::AudioSystem::OpenDevice();
}

void UseSound(engine::Engine& engine, const std::optional<engine::SdlMixerDriver::Device>& sound) {
    if (auto* audio = engine.GetSystem<engine::AudioSystem>()) audio->UseDevice(sound);
}

void SetupSoundAndInput(engine::Engine& engine, const Options& options) {
    const bool offscreen = !options.WantsWindow();
    engine.AddSystem<engine::AudioSystem>(
        engine::AudioSettings{.silent = offscreen, .clock = {}, .deviceLater = !offscreen});

    engine::InputSettings input;
    const auto settingsFile = engine::Settings::DefaultPath();
    input.bindings = engine::InputActions::Bind(
        engine::KeyBindings::Load(engine::Settings::Current().document, settingsFile.string()));
    input.padMappingsFile = settingsFile.parent_path() / "gamecontrollerdb.txt";
    if (!offscreen) {
        input.pumpEvents = true;
        input.openGamepads = true;
        // The window is the render system's once the first frame is shown.
        input.toReference = [&engine](engine::Vec2 p) {
            engine::Window* window = GameWindow(engine);
            return window ? window->WindowToReference(p) : p;
        };
    }
    auto& inputSystem = engine.AddSystem<engine::InputSystem>(engine, std::move(input));
    if (auto* ui = engine.GetSystem<engine::UiSystem>()) {
        inputSystem.SetPointerListener(&engine.AddSystem<engine::UiInputBridge>(*ui));
    }
}

}  // namespace velkarn
