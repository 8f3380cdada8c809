#include "app/SoundSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

namespace velkarn {

namespace {

// Hands the input system's pointers, text and editing keys to the UI. Lives as a system so
// that the engine owns it for as long as the input system may call it.
class UiInputBridge : public engine::System, public engine::PointerListener {
public:
    explicit UiInputBridge(engine::UiSystem& ui) : ui_(ui) {}

    void PointerDown(int id, engine::Vec2 at) override { ui_.PointerDown(id, at); }
    void PointerMove(int id, engine::Vec2 at) override { ui_.PointerMove(id, at); }
    void PointerUp(int id, engine::Vec2 at) override { ui_.PointerUp(id, at); }
    void PointerWheel(engine::Vec2 at, float notches) override { ui_.PointerWheel(at, notches); }
    void TextInput(std::string_view utf8) override { ui_.TextInput(utf8); }
    void KeyDown(SDL_Keycode key) override {
        switch (key) {
            case SDLK_BACKSPACE:
                ui_.KeyDown(engine::UiKey::Backspace);
                break;
            case SDLK_LEFT:
                ui_.KeyDown(engine::UiKey::Left);
                break;
            case SDLK_RIGHT:
                ui_.KeyDown(engine::UiKey::Right);
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                ui_.KeyDown(engine::UiKey::Enter);
                break;
            default:
                break;
        }
    }

private:
    engine::UiSystem& ui_;
};

engine::Window* GameWindow(engine::Engine& engine) {
    auto* render = engine.GetSystem<engine::RenderSystem>();
    return render ? dynamic_cast<engine::Window*>(&render->backend()) : nullptr;
}

}  // namespace

void SetupSoundAndInput(engine::Engine& engine, const Options& options) {
    const bool offscreen = options.headless || !options.screenshot.empty();
    engine.AddSystem<engine::AudioSystem>(engine::AudioSettings{offscreen, {}});

    engine::InputSettings input;
    if (engine::Window* window = GameWindow(engine)) {
        input.pumpEvents = true;
        input.openGamepads = true;
        input.toReference = [window](engine::Vec2 p) { return window->WindowToReference(p); };
    }
    auto& inputSystem = engine.AddSystem<engine::InputSystem>(engine, std::move(input));
    if (auto* ui = engine.GetSystem<engine::UiSystem>()) {
        inputSystem.SetPointerListener(&engine.AddSystem<UiInputBridge>(*ui));
    }
}

}  // namespace velkarn
