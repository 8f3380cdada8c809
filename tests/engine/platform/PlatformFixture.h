#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/platform/PlatformServices.h"
#include "tests/support/TempDir.h"

// An engine with the platform services over a private data folder; frames are stepped by hand
// and last a tenth of a second each.
class PlatformFixture {
public:
    static constexpr float kFrame = 0.1f;

    explicit PlatformFixture(const engine::SettingsData& settings = Defaults(),
                             bool offline = false) {
        services =
            &engine.AddSystem<engine::PlatformServices>(engine, settings, dir.path(), offline);
    }

    static const engine::SettingsData& Defaults() {
        static const engine::SettingsData defaults;
        return defaults;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Tick(kFrame);
    }
    // For answers from another thread: frames go on, a millisecond of wall time apart, until
    // the answer is in (or five seconds have gone by).
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            engine.Tick(kFrame);
        }
        return done();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    velkarn::test::TempDir dir;
    engine::Engine engine;
    engine::PlatformServices* services = nullptr;
};
