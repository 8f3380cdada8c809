#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

// The game window: resizable, high-DPI aware, letterboxed to 16:9, F11 or Alt+Enter for
// fullscreen. Draws through SDL's accelerated renderer, or its software one when that fails.
// The events it needs are watched, not taken, so the input module still sees every event.
class Window : public RenderBackend {
public:
    // None when no window can be opened (no display); the reason goes to `failure` when given,
    // else to the log.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        std::string* failure = nullptr);
    ~Window() override;

    Image* BeginFrame() override;
    void EndFrame() override;

    // Lets SDL gather window-system events (the input module may do the same; both are fine).
    void PumpEvents();
    bool quitRequested() const { return quitRequested_; }
    // Minimised or not focused. Changes are reported once by TakePauseChange.
    bool paused() const { return paused_; }
    bool TakePauseChange(bool& paused);

    bool vsync() const { return vsync_; }
    bool accelerated() const { return accelerated_; }
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // Window coordinates (mouse, touch) -> reference-screen pixels.
    Vec2 WindowToReference(Vec2 windowPoint) const;
    const Viewport& viewport() const { return viewport_; }
    // SDL's id of the window, as window events carry it.
    unsigned windowId() const;
    // The whole window's pixels as last presented (for screenshots and tests).
    Image ReadPixels() const;

private:
    Window() = default;
    static int WatchEvents(void* self, SDL_Event* event);
    void Present();
    void UpdateViewport();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    Viewport viewport_;
    Image canvas_;
    bool vsync_ = false;
    bool accelerated_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool pauseChanged_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool toggleFullscreen_ = false;
};

}  // namespace engine
