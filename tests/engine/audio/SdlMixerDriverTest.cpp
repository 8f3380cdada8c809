#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "engine/audio/SdlMixerDriver.h"

namespace engine {
namespace {

// SDL's dummy device mixes like a real one without needing sound hardware.
TEST(SdlMixerDriver, PlaysStopsAndReplacesVoicesOnTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto driver = SdlMixerDriver::Open();
    if (!driver) GTEST_SKIP() << "SDL's dummy audio device is not available";

    // A mono clip at another rate than the device's must be converted, not rejected.
    auto clip =
        std::make_shared<const AudioClip>("hum", 22050, 1, std::vector<float>(22050, 0.25f));
    const auto looping = driver->Play(clip, 0.5f, true);
    const auto once = driver->Play(clip, 1.0f, false);
    ASSERT_NE(looping, 0u);
    ASSERT_NE(once, 0u);
    EXPECT_NE(looping, once);
    EXPECT_TRUE(driver->IsPlaying(looping));
    EXPECT_TRUE(driver->IsPlaying(once));
    driver->Stop(looping);
    EXPECT_FALSE(driver->IsPlaying(looping));
    EXPECT_TRUE(driver->IsPlaying(once));
    driver->StopAll();
    EXPECT_FALSE(driver->IsPlaying(once));
    EXPECT_EQ(driver->Play(nullptr, 1.0f, false), 0u);
    EXPECT_FALSE(driver->IsPlaying(0));
}

// Clips made lazily: a loop asked for before its samples exist starts once they do (and counts
// as playing meanwhile); a short sound is never skipped, it waits for its samples.
TEST(SdlMixerDriver, PlaysClipsWhoseSamplesAreStillBeingMade) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto driver = SdlMixerDriver::Open();
    if (!driver) GTEST_SKIP() << "SDL's dummy audio device is not available";

    std::promise<void> release;
    auto gate = release.get_future().share();
    auto lazy = [&](const char* name) {
        return std::make_shared<const AudioClip>(name, 44100, 1, std::size_t{4410}, [gate] {
            gate.wait();
            return AudioClip::Samples(4410, 1000);
        });
    };
    const auto music = lazy("music");
    const auto loop = driver->Play(music, 1.0f, true);
    ASSERT_NE(loop, 0u);
    EXPECT_TRUE(driver->IsPlaying(loop));
    driver->Update();
    EXPECT_FALSE(music->ready());  // being made on the worker, not on this thread
    EXPECT_TRUE(driver->IsPlaying(loop));

    release.set_value();
    const auto effect = lazy("effect");
    const auto once = driver->Play(effect, 1.0f, false);
    EXPECT_TRUE(effect->ready());
    EXPECT_TRUE(driver->IsPlaying(once));
    for (int i = 0; i < 200 && !music->ready(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    driver->Update();
    EXPECT_TRUE(driver->IsPlaying(loop));
    driver->Stop(loop);
    EXPECT_FALSE(driver->IsPlaying(loop));
}

}  // namespace
}  // namespace engine
