/*
 * Opens a real window on a private X server and drives it through resizing, minimising, focus
 * changes, fullscreen, still frames and quitting, once for each way of presenting a frame. DISPLAY
 * must name the server before Window::Open, and the engine, which takes the window over, ends
 * before DISPLAY is restored. A Disc over the camera's background gives pixels of known colour, so
 * ReadPixels shows whether a frame arrived, while the counts of frames drawn and presented show
 * whether work was skipped. Some steps rely on the window size set by earlier ones.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderable.h"
#include "engine/render/Window.h"

extern char** environ;

namespace engine {
namespace {

// A private X server for the length of one test. The server picks a free display number
// itself and tells it through a pipe, so tests running side by side never share one.
class VirtualDisplay {
public:
    // Blocks until the server has written its display number. A failed pipe, a failed spawn or a
    // server that ends without giving a number leaves name() empty.
    explicit VirtualDisplay(const std::string& depth = "24") {
        const std::string screen = "1280x720x" + depth;
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return;
        const std::string fd = std::to_string(pipeEnds[1]);
        const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                              screen.c_str(), "-nolisten",  "tcp",      nullptr};
        // posix_spawnp returns an error number, and pid_ cannot be relied on after a failure, so
        // it goes back to 0, which skips both the read loop and the signal in Stop.
        if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            pid_ = 0;
        }
        // The parent must drop its copy of the write end before reading. read returns 0 only when
        // no writer is left, so with this copy open a server that dies early would block the loop
        // below for good.
        close(pipeEnds[1]);
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeEnds[0]);
        if (number.empty()) {
            Stop();  // it gave up
            return;
        }
        name_ = ":" + number;
    }
    ~VirtualDisplay() { Stop(); }
    const std::string& name() const { return name_; }

private:
    // waitpid reaps the child so that no zombie stays behind. The pid_ > 0 test matters, as kill
    // with 0 would signal the test's own process group; the reset makes a second call do nothing.
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
    }
    pid_t pid_ = 0;
    std::string name_;
};

class Disc : public Renderable {
public:
    // While false, the disc does not describe itself and its frames have to be drawn anew. The
    // test switches it on near the end to let unchanged frames be skipped.
    bool describes = false;
    void Draw(Painter& painter) override { painter.FillCircle({0, 0}, 2, {1, 0.8f, 0.1f, 1}); }
    bool DescribeStillLook(LookPainter& look) override {
        return describes && DescribeByDrawing(look);
    }
};

// Each way a frame reaches the screen must show it, follow the window's size and read back
// what is shown: the renderer, the surface drawn into directly, and a 16-bit surface the frame
// is converted into.
struct Presenting {
    const char* name;
    WindowPresenter presenter;
    const char* depth;
    bool drawsIntoSurface;
};

void PrintTo(const Presenting& presenting, std::ostream* out) {
    *out << presenting.name;
}

class WindowTest : public testing::TestWithParam<Presenting> {};

INSTANTIATE_TEST_SUITE_P(
    Presenters, WindowTest,
    testing::Values(Presenting{"Renderer", WindowPresenter::Renderer, "24", false},
                    Presenting{"Surface", WindowPresenter::Surface, "24", true},
                    Presenting{"Surface16", WindowPresenter::Surface, "16", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(WindowTest, OpensOnADisplayAndShowsTheFrame) {
    VirtualDisplay display(GetParam().depth);
    if (display.name().empty())
        GTEST_SKIP() << "Xvfb could not start, so no real window can be tested";
    const char* oldDisplay = std::getenv("DISPLAY");
    // Copied at once because setenv may invalidate the pointer getenv gave; after that oldDisplay
    // only tells whether the variable was set.
    std::string saved = oldDisplay ? oldDisplay : "";
    setenv("DISPLAY", display.name().c_str(), 1);

    std::string why;
    auto window =
        Window::Open("Velkarn", kReferenceWidth, kReferenceHeight, &why, GetParam().presenter);
    ASSERT_TRUE(window) << why;
    // The window moves into the RenderSystem below, so the test keeps this plain pointer, which
    // must not be used once the engine's block ends.
    Window* w = window.get();
    EXPECT_EQ(w->presentsThroughSurface(), GetParam().presenter == WindowPresenter::Surface);
    {
        Engine engine;
        engine.AddSystem<RenderSystem>(engine, std::move(window));
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.AddComponent<Camera>().backgroundColor = {0.1f, 0.2f, 0.5f, 1};
        Disc& disc = engine.CreateObject("disc").AddComponent<Disc>();
        SDL_Window* sdlWindow = SDL_GetWindowFromID(w->windowId());
        EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_HIDDEN) << "shown before a frame";
        for (int i = 0; i < 5; ++i) {
            w->PumpEvents();
            engine.Tick(1.0f / 60);
        }
        EXPECT_FALSE(w->quitRequested());
        EXPECT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN);
        EXPECT_EQ(w->drawsIntoSurface(), GetParam().drawsIntoSurface);
        Image shot = w->ReadPixels();
        ASSERT_GT(shot.width(), 0);
        Color centre = shot.ColorAt(shot.width() / 2, shot.height() / 2);
        Color corner = shot.ColorAt(w->viewport().x + 5, w->viewport().y + 5);
        EXPECT_GT(centre.r, 0.9f);           // the disc
        EXPECT_NEAR(corner.b, 0.5f, 0.02f);  // the camera's background
        EXPECT_EQ(w->viewport().width * 9, w->viewport().height * 16);

        // Window-system events reach the game without being taken from the input queue.
        auto push = [&](Uint8 windowEvent) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = w->windowId();
            e.window.event = windowEvent;
            SDL_PushEvent(&e);
        };
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                w->PumpEvents();
                engine.Tick(1.0f / 60);
            }
        };

        // A taller window letterboxes: bars above and below, the view still 16:9 and drawn.
        SDL_SetWindowSize(sdlWindow, 800, 800);
        // The new size arrives in the X server's own time, so frames run with 10 ms pauses, for at
        // most 50 rounds, until the pixels read back are 800 high.
        for (int i = 0; i < 50 && w->ReadPixels().height() != 800; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        frames(2);
        shot = w->ReadPixels();
        ASSERT_EQ(shot.width(), 800);
        ASSERT_EQ(shot.height(), 800);
        EXPECT_EQ(w->viewport().width, 800);
        // A width of 800 at 16:9 gives a height of 800 * 9 / 16 = 450, which leaves 350 rows: 175
        // above and 175 below.
        EXPECT_EQ(w->viewport().y, (800 - 450) / 2);
        EXPECT_GT(shot.ColorAt(400, 400).r, 0.9f);
        EXPECT_LT(shot.ColorAt(400, 5).b, 0.02f);  // a bar
        EXPECT_NEAR(shot.ColorAt(5, w->viewport().y + 5).b, 0.5f, 0.02f);
        EXPECT_NEAR(w->WindowToReference({400, 400}).x, kReferenceWidth / 2.0f, 2.0f);

        // Minimised, nothing is drawn; restored, frames come back.
        const long drawn = engine.GetSystem<RenderSystem>()->framesDrawn();
        push(SDL_WINDOWEVENT_MINIMIZED);
        frames(3);
        EXPECT_EQ(engine.GetSystem<RenderSystem>()->framesDrawn(), drawn);
        push(SDL_WINDOWEVENT_RESTORED);
        frames(2);
        // Both frames count because the disc does not describe itself yet, so neither can be
        // skipped as unchanged.
        EXPECT_EQ(engine.GetSystem<RenderSystem>()->framesDrawn(), drawn + 2);
        EXPECT_GT(w->ReadPixels().ColorAt(400, 400).r, 0.9f);
        bool paused = false;
        push(SDL_WINDOWEVENT_FOCUS_LOST);
        // No PumpEvents runs between the push and this call, so the focus change has to be noticed
        // without it.
        ASSERT_TRUE(w->TakePauseChange(paused));
        EXPECT_TRUE(paused);
        EXPECT_FALSE(w->TakePauseChange(paused));  // reported once
        push(SDL_WINDOWEVENT_FOCUS_GAINED);
        ASSERT_TRUE(w->TakePauseChange(paused));
        EXPECT_FALSE(paused);
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&key);
        w->PumpEvents();
        EXPECT_TRUE(w->fullscreen());
        frames(2);
        EXPECT_GT(w->ReadPixels()
                      .ColorAt(w->viewport().x + w->viewport().width / 2,
                               w->viewport().y + w->viewport().height / 2)
                      .r,
                  0.9f);

        // A frame that would look like the last is neither drawn nor shown again, until what
        // the window shows may have been lost.
        disc.describes = true;
        const RenderSystem& system = *engine.GetSystem<RenderSystem>();
        frames(3);
        const long drawnStill = system.framesDrawn();
        const long shown = w->framesPresented();
        frames(3);
        EXPECT_EQ(system.framesDrawn(), drawnStill);
        EXPECT_EQ(w->framesPresented(), shown);
        push(SDL_WINDOWEVENT_EXPOSED);
        frames(2);
        // Just one of the two frames after the exposure is presented again, and framesDrawn stays
        // put, so showing it needed no new drawing.
        EXPECT_EQ(w->framesPresented(), shown + 1);
        EXPECT_EQ(system.framesDrawn(), drawnStill);
        EXPECT_GT(w->ReadPixels()
                      .ColorAt(w->viewport().x + w->viewport().width / 2,
                               w->viewport().y + w->viewport().height / 2)
                      .r,
                  0.9f);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_TRUE(w->quitRequested());
        SDL_Event drained;
        int left = 0;
        while (SDL_PollEvent(&drained)) left += drained.type == SDL_QUIT;
        // The window saw the quit without removing it from SDL's queue, so exactly one is left to
        // poll.
        EXPECT_EQ(left, 1);
    }
    if (oldDisplay) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

}  // namespace
}  // namespace engine
