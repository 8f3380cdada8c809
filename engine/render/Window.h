#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Viewport.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace engine {

// How finished frames reach the screen.
enum class WindowPresenter {
    Automatic,  // the renderer on a real GPU, else the surface
    Renderer,   // SDL's accelerated renderer: one textured quad a frame
    Surface,    // the window's own memory, drawn into directly when its pixel format allows
};

// The game window: resizable, high-DPI aware, letterboxed to 16:9, F11 or Alt+Enter for
// fullscreen. Presents through SDL's accelerated renderer on a real GPU, else through the
// window surface. The events it needs are watched, not taken, so the input module still sees
// every event.
class Window : public RenderBackend {
public:
    // None when no window can be opened (no display); the reason goes to `failure` when given,
    // else to the log.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                        std::string* failure = nullptr,
                                        WindowPresenter presenter = WindowPresenter::Automatic);
    ~Window() override;
    // False when the system names no display to open a window on, so Open would fail at once;
    // the reason goes to `failure` when given.
    static bool DisplayNamed(std::string* failure = nullptr);

    Image* BeginFrame() override;
    void EndFrame() override;
    // Presents the kept frame again only when the window's picture may have been lost
    // (exposed, resized, shown again, switched to or from fullscreen).
    void EndUnchangedFrame() override;
    bool KeepsLastFrame() const override { return canvasKept_; }

    // Lets SDL gather window-system events (the input module may do the same; both are fine).
    void PumpEvents();
    bool quitRequested() const { return quitRequested_; }
    // Minimised or not focused. Changes are reported once by TakePauseChange.
    bool paused() const { return paused_; }
    bool TakePauseChange(bool& paused);

    bool vsync() const { return vsync_; }
    bool accelerated() const { return accelerated_; }
    // Frames go through the window surface (not a renderer).
    bool presentsThroughSurface() const { return renderer_ == nullptr; }
    // The canvas is the surface's own memory, so presenting copies nothing.
    bool drawsIntoSurface() const { return canvas_.borrowed(); }
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // The window's size (screen coordinates) the last time it was out of fullscreen.
    int windowedWidth() const { return windowedWidth_; }
    int windowedHeight() const { return windowedHeight_; }
    // Window coordinates (mouse, touch) -> reference-screen pixels.
    Vec2 WindowToReference(Vec2 windowPoint) const;
    const Viewport& viewport() const { return viewport_; }
    // SDL's id of the window, as window events carry it.
    unsigned windowId() const;
    // Frames handed to the screen so far.
    long framesPresented() const { return framesPresented_; }
    // The whole window's pixels as last presented (for screenshots and tests).
    Image ReadPixels() const;

private:
    Window() = default;
    static int WatchEvents(void* self, SDL_Event* event);
    bool OpenRenderer(WindowPresenter presenter);
    void Present();
    void UpdateViewport();
    void OutputSize(int& width, int& height) const;
    Image* BeginSurfaceFrame();
    // Paints the whole surface black unless this surface was painted already; says whether it
    // painted.
    bool PaintBarsOnce(SDL_Surface* surface);
    void ShowOnce();
    void PresentSurface();
    Image ReadSurface() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    // The surface memory whose bars were last painted; a new one needs them again.
    void* barsPaintedFor_ = nullptr;
    int barsWidth_ = 0, barsHeight_ = 0;
    Viewport viewport_;
    Image canvas_;
    // The canvas is the same memory at the same size as last frame, its pixels left as drawn.
    bool canvasKept_ = false;
    // What the window shows may no longer be the last frame presented.
    bool presentNeeded_ = true;
    long framesPresented_ = 0;
    bool vsync_ = false;
    bool accelerated_ = false;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool pauseChanged_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool toggleFullscreen_ = false;
    bool shown_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace engine
