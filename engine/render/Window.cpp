/*
 * Opens the SDL window and carries each frame from a canvas to the screen by one of two paths: a
 * streaming texture drawn by a renderer, or the window's own surface. A null renderer_ is what
 * selects the surface path everywhere. BeginFrame fits the viewport, hands out the canvas and
 * notes in canvasKept_ whether the last picture is still in it; EndFrame or EndUnchangedFrame then
 * has to follow. An event watch runs beside this and only sets flags and sizes, which PumpEvents,
 * TakePauseChange and the frame calls act on later.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/GpuProbe.h"

namespace engine {

namespace {

// Pixel formats that are our canvas's 0xAARRGGBB word, so drawing can go straight in.
bool CanvasFormat(const SDL_Surface* surface) {
    // The canvas steps from row to row in whole 32-bit words, so the pitch must divide by four. A
    // surface that needs locking is refused because its pixels are written here without a lock.
    const Uint32 format = surface->format->format;
    return (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) &&
           surface->pitch % static_cast<int>(sizeof(std::uint32_t)) == 0 && !SDL_MUSTLOCK(surface);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string* failure, WindowPresenter presenter) {
    auto fail = [failure](const std::string& why) -> std::unique_ptr<Window> {
        if (failure) {
            *failure = why;
        } else {
            Log::Error(why);
        }
        return nullptr;
    };
    std::string why;
    if (!DisplayNamed(&why)) return fail(why);
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    // SDL falls back to drivers that show nothing when there is no display; unless someone
    // asked for one of those by name, that is no window at all.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
        // No Window exists yet whose destructor would do this, so the start above is undone by
        // hand. The driver name was copied into a string and outlives the shutdown.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display to open a window on (SDL offered the \"" + driver + "\" driver)");
    }
    // From here on a failed return destroys this object, and its destructor closes whatever was
    // opened and ends the video subsystem.
    std::unique_ptr<Window> w(new Window());
    // Hidden until its first frame is ready (EndFrame), so nobody sees an empty black window
    // while the scene is built.
    w->window_ = SDL_CreateWindow(
        title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!w->window_) return fail(std::string("cannot open the window: ") + SDL_GetError());
    // Kept from the request, since the event watch that follows later size changes is not in place
    // yet.
    w->windowedWidth_ = width;
    w->windowedHeight_ = height;
    if (!w->OpenRenderer(presenter)) {
        // A surface made through a renderer would bring back the GL stack we just avoided.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* surface = SDL_GetWindowSurface(w->window_);
        if (!surface) return fail(std::string("cannot draw into the window: ") + SDL_GetError());
        // The surface's memory is new: painted now, while the first frame may still be drawn
        // elsewhere, it is not touched for the first time when that frame is due.
        w->PaintBarsOnce(surface);
    }
    // SDL keeps this raw pointer. It stays valid when the unique_ptr is handed to the caller,
    // because the Window itself does not move, and the destructor takes the watch off again.
    SDL_AddEventWatch(&Window::WatchEvents, w.get());
    w->UpdateViewport();
    return w;
}

bool Window::DisplayNamed(std::string* failure) {
#ifdef __linux__
    // Probing for a display that is not there only fills the terminal with driver noise.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") &&
        !SDL_getenv("SDL_VIDEODRIVER")) {
        if (failure) *failure = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#endif
    (void)failure;
    // True means only that opening is worth trying; Open can still fail at each later step.
    return true;
}

// False when frames should go through the window surface instead.
bool Window::OpenRenderer(WindowPresenter presenter) {
    // Only the automatic choice asks GpuProbe, before and after creating the renderer. A caller
    // who names Renderer keeps whatever renderer SDL gives, and falls back to the surface only
    // when there is none.
    if (presenter == WindowPresenter::Surface) return false;
    if (presenter == WindowPresenter::Automatic && !GpuProbe::MayHaveGpu()) return false;
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        Log::Warning(std::string("no accelerated renderer, presenting the window surface: ") +
                     SDL_GetError());
        return false;
    }
    if (presenter == WindowPresenter::Automatic && GpuProbe::DrawsInSoftware(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        // Must be null again: the rest of the class reads a set renderer_ as the sign to present
        // through it.
        renderer_ = nullptr;
        return false;
    }
    // Records what the renderer really got, which may differ from what was asked. On the surface
    // path both flags stay false.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    return true;
}

// The watch goes first, so no event reaches a half-destroyed window. Then the order is texture,
// renderer, window, each before the thing it was made from. Ending the video subsystem balances
// the start in Open, even when the window itself could not be made.
Window::~Window() {
    if (window_) SDL_DelEventWatch(&Window::WatchEvents, this);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Watching (not taking) keeps every event in the queue for the input module.
int Window::WatchEvents(void* self, SDL_Event* event) {
    auto* w = static_cast<Window*>(self);
    // Compared at the end, so that only a real change of the combined state is reported, whichever
    // event caused it.
    bool wasPaused = w->paused_;
    switch (event->type) {
        case SDL_QUIT:
            w->quitRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            w->minimised_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            w->minimised_ = false;
            break;
        case SDL_WINDOWEVENT:
            // Events of other windows must not pause or resize this one.
            if (event->window.windowID != SDL_GetWindowID(w->window_)) break;
            switch (event->window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                // Hiding counts as minimised and stops frames. The window also starts out hidden,
                // but minimised_ starts false, so the first frame can be drawn and then show it.
                case SDL_WINDOWEVENT_HIDDEN:
                    w->minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    w->minimised_ = false;
                    w->presentNeeded_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                    w->presentNeeded_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    w->focused_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    w->focused_ = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    w->presentNeeded_ = true;
                    // The fullscreen size is not remembered, so windowedWidth and windowedHeight
                    // still give the size to return to.
                    if (!w->fullscreen()) {
                        w->windowedWidth_ = event->window.data1;
                        w->windowedHeight_ = event->window.data2;
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            w->presentNeeded_ = true;
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event->key.keysym;
            bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
            // Key repeats are skipped, or holding the key would flip the mode back and forth. The
            // switch is only noted here, because changing the window sends window events that come
            // back into this function; PumpEvents does it afterwards.
            if (!event->key.repeat && (key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT)))) {
                w->toggleFullscreen_ = true;
            }
            break;
        }
        default:
            break;
    }
    // Both causes count: a window that is restored but still without focus stays paused. Losing
    // and regaining focus between two calls of TakePauseChange leaves pauseChanged_ set, and the
    // caller is told the current state, false.
    w->paused_ = w->minimised_ || !w->focused_;
    if (w->paused_ != wasPaused) w->pauseChanged_ = true;
    return 1;
}

void Window::PumpEvents() {
    SDL_PumpEvents();
    // The flag may have been set while another module pumped the events; it waits here for the
    // next call. It is cleared before the switch, so a key press that arrives meanwhile is not
    // lost.
    if (toggleFullscreen_) {
        toggleFullscreen_ = false;
        SetFullscreen(!fullscreen());
    }
}

bool Window::TakePauseChange(bool& paused) {
    // Without a change, `paused` is left as the caller had it.
    if (!pauseChanged_) return false;
    pauseChanged_ = false;
    paused = paused_;
    return true;
}

unsigned Window::windowId() const {
    return SDL_GetWindowID(window_);
}

bool Window::fullscreen() const {
    // The desktop flag contains the plain fullscreen bit, so the test is true for both kinds of
    // fullscreen. SDL is asked each time, and no copy of the state has to be kept in step.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    // A hidden window is only marked fullscreen and would switch under its first frame.
    ShowOnce();
    // Set even if the switch fails; that costs at most one extra present.
    presentNeeded_ = true;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
    }
}

void Window::OutputSize(int& width, int& height) const {
    // Both ways give real pixels, not the screen coordinates of SDL_GetWindowSize, which are
    // smaller on a high-DPI screen.
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
        SDL_GetWindowSizeInPixels(window_, &width, &height);
    }
}

void Window::UpdateViewport() {
    int w = 0, h = 0;
    OutputSize(w, h);
    viewport_ = Viewport::Letterbox(w, h);
}

Image* Window::BeginFrame() {
    // Null tells the caller there is nothing to draw into, either because the window is minimised
    // or because the output has no area.
    if (minimised_) return nullptr;
    if (!renderer_) return BeginSurfaceFrame();
    UpdateViewport();
    if (viewport_.width <= 0 || viewport_.height <= 0) return nullptr;
    // Drawn at the real pixel size of the view, so shapes and text stay sharp on any screen.
    canvasKept_ = canvas_.width() == viewport_.width && canvas_.height() == viewport_.height;
    // After a resize the old picture is gone. KeepsLastFrame then says false, and
    // EndUnchangedFrame presents even if no event asked for it.
    if (!canvasKept_) canvas_.Resize(viewport_.width, viewport_.height);
    return &canvas_;
}

// Puts the canvas and the bars into the back buffer but does not show them; EndFrame does that.
// ReadPixels relies on this to draw the frame again unseen. The texture is made anew whenever the
// canvas size differs from the one it was made for.
void Window::Present() {
    if (!texture_ || textureWidth_ != canvas_.width() || textureHeight_ != canvas_.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              canvas_.width(), canvas_.height());
        textureWidth_ = canvas_.width();
        textureHeight_ = canvas_.height();
        if (!texture_) {
            Log::Error(std::string("cannot make the frame texture: ") + SDL_GetError());
            return;
        }
        // Canvas pixels replace the black below them whatever their alpha says.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(texture_, nullptr, canvas_.pixels().data(),
                      canvas_.width() * static_cast<int>(sizeof(std::uint32_t)));
    // The back buffer's old content cannot be relied on, so the bars are cleared to black on every
    // present, unlike on the surface path.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect dest{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
}

void Window::ShowOnce() {
    if (shown_) return;
    // Set before the call, because showing the window sends events through WatchEvents while it
    // runs.
    shown_ = true;
    SDL_ShowWindow(window_);
}

void Window::EndFrame() {
    // Shown before the flag below is cleared: the SHOWN event sets presentNeeded_, and in the
    // other order the next unchanged frame would be presented for nothing. An event that arrives
    // during the present itself still sets the flag again.
    ShowOnce();
    presentNeeded_ = false;
    ++framesPresented_;
    if (!renderer_) {
        PresentSurface();
        return;
    }
    Present();
    SDL_RenderPresent(renderer_);
}

void Window::EndUnchangedFrame() {
    // Otherwise nothing is sent to the screen and framesPresented_ does not advance.
    if (presentNeeded_ || !canvasKept_) EndFrame();
}

// SDL remakes the surface after a resize, a fullscreen switch or a restore; it keeps its
// memory between frames, so the bars are painted once per surface.
Image* Window::BeginSurfaceFrame() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return nullptr;
    viewport_ = Viewport::Letterbox(surface->w, surface->h);
    if (viewport_.width <= 0 || viewport_.height <= 0) return nullptr;
    // Painting the bars blackens the whole surface, the view included, so a surface that was just
    // painted no longer holds the last frame.
    const bool sameSurface = !PaintBarsOnce(surface);
    if (CanvasFormat(surface)) {
        const int stride = surface->pitch / static_cast<int>(sizeof(std::uint32_t));
        // The first pixel of the view, counted in words: with a 1920x1200 surface, a stride of
        // 1920 and bars of 60 rows, it lies 60 * 1920 = 115200 words in.
        auto* origin = static_cast<std::uint32_t*>(surface->pixels) +
                       static_cast<std::ptrdiff_t>(viewport_.y) * stride + viewport_.x;
        // Has to be worked out before the next statement replaces canvas_, since it compares last
        // frame's memory and size with this one's.
        canvasKept_ = sameSurface && canvas_.borrowed() && canvas_.row(0) == origin &&
                      canvas_.width() == viewport_.width && canvas_.height() == viewport_.height;
        canvas_ = Image::Borrow(origin, viewport_.width, viewport_.height, stride);
    } else {
        // Here the canvas has memory of its own, so a new surface does not harm the picture and
        // sameSurface does not matter.
        canvasKept_ = !canvas_.borrowed() && canvas_.width() == viewport_.width &&
                      canvas_.height() == viewport_.height;
        if (!canvasKept_) canvas_.Resize(viewport_.width, viewport_.height);
    }
    return &canvas_;
}

bool Window::PaintBarsOnce(SDL_Surface* surface) {
    // The size is compared as well as the address, because a surface of another size may be given
    // the same memory.
    if (surface->pixels == barsPaintedFor_ && surface->w == barsWidth_ &&
        surface->h == barsHeight_) {
        return false;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    barsPaintedFor_ = surface->pixels;
    barsWidth_ = surface->w;
    barsHeight_ = surface->h;
    return true;
}

void Window::PresentSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // A borrowed canvas was drawn straight into the surface, so only the update at the end is left
    // to do.
    if (!canvas_.borrowed()) {
        // Another pixel format: SDL converts while it copies the view between the bars.
        SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
            canvas_.pixels().data(), canvas_.width(), canvas_.height(), 32,
            canvas_.width() * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
        if (!frame) {
            Log::Error(std::string("cannot copy the frame to the window: ") + SDL_GetError());
            return;
        }
        // A surface with alpha blends by default, which would mix the frame with the old pixels
        // below it.
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        SDL_Rect dest{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
        SDL_BlitSurface(frame, nullptr, surface, &dest);
        // Frees only the wrapper; the pixels still belong to canvas_.
        SDL_FreeSurface(frame);
    }
    if (SDL_UpdateWindowSurface(window_) != 0) {
        Log::Error(std::string("cannot show the frame: ") + SDL_GetError());
    }
}

Image Window::ReadSurface() const {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return Image();
    Image out(surface->w, surface->h);
    // Takes the whole surface, bars included, and turns its own pixel format into the canvas's.
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                          surface->pitch, SDL_PIXELFORMAT_ARGB8888, out.pixels().data(),
                          surface->w * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        Log::Error(std::string("cannot read the window back: ") + SDL_GetError());
    }
    return out;
}

Image Window::ReadPixels() const {
    if (!renderer_) return ReadSurface();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    Image out(w, h);
    // Before the first frame there is nothing to draw again, so the image is returned at the
    // output's size without reading.
    if (canvas_.empty() || w <= 0 || h <= 0) return out;
    // After a present the back buffer is undefined; draw the last frame again and read it.
    const_cast<Window*>(this)->Present();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels().data(),
                             w * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        Log::Error(std::string("cannot read the window back: ") + SDL_GetError());
    }
    return out;
}

// Goes from window coordinates to output pixels, then through the viewport. For a 1280x800 window
// with 2560x1600 pixels, the point (640, 400) becomes (1280, 800); with a scale of 2 and a bar of
// 80 pixels on top, that is (640, 360).
Vec2 Window::WindowToReference(Vec2 windowPoint) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    OutputSize(ow, oh);
    float sx = ww > 0 ? static_cast<float>(ow) / ww : 1.0f;
    float sy = wh > 0 ? static_cast<float>(oh) / wh : 1.0f;
    return viewport_.ToReference({windowPoint.x * sx, windowPoint.y * sy});
}

}  // namespace engine
