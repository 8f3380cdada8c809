#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

namespace fs = std::filesystem;

// A private X server for the length of one test.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int n = 91; n < 160 && pid_ <= 0; ++n) {
            std::string number = std::to_string(n);
            fs::path socket = fs::path("/tmp/.X11-unix") / ("X" + number);
            if (fs::exists(socket) || fs::exists(fs::path("/tmp") / (".X" + number + "-lock"))) {
                continue;
            }
            std::string display(":");
            display += number;
            const char* argv[] = {"Xvfb",        display.c_str(), "-screen", "0",
                                  "1280x720x24", "-nolisten",     "tcp",     nullptr};
            if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) !=
                0) {
                pid_ = 0;
                return;
            }
            for (int i = 0; i < 100; ++i) {
                if (fs::exists(socket)) {
                    name_ = display;
                    return;
                }
                int status = 0;
                if (waitpid(pid_, &status, WNOHANG) == pid_) break;  // it gave up (display taken)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            Stop();
        }
    }
    ~VirtualDisplay() { Stop(); }
    const std::string& name() const { return name_; }

private:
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
    void Draw(Painter& painter) override { painter.FillCircle({0, 0}, 2, {1, 0.8f, 0.1f, 1}); }
};

TEST(Window, OpensOnADisplayAndShowsTheFrame) {
    VirtualDisplay display;
    if (display.name().empty())
        GTEST_SKIP() << "Xvfb could not start, so no real window can be tested";
    const char* oldDisplay = std::getenv("DISPLAY");
    std::string saved = oldDisplay ? oldDisplay : "";
    setenv("DISPLAY", display.name().c_str(), 1);

    std::string why;
    auto window = Window::Open("Velkarn", kReferenceWidth, kReferenceHeight, &why);
    ASSERT_TRUE(window) << why;
    Window* w = window.get();
    {
        Engine engine;
        engine.AddSystem<RenderSystem>(engine, std::move(window));
        GameObject& cam = engine.CreateObject("Main Camera");
        cam.AddComponent<Camera>().backgroundColor = {0.1f, 0.2f, 0.5f, 1};
        engine.CreateObject("disc").AddComponent<Disc>();
        for (int i = 0; i < 5; ++i) {
            w->PumpEvents();
            engine.Tick(1.0f / 60);
        }
        EXPECT_FALSE(w->quitRequested());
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
        bool paused = false;
        push(SDL_WINDOWEVENT_FOCUS_LOST);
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
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        EXPECT_TRUE(w->quitRequested());
        SDL_Event drained;
        int left = 0;
        while (SDL_PollEvent(&drained)) left += drained.type == SDL_QUIT;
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
