#include <gtest/gtest.h>

#include <cstdlib>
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

}  // namespace
}  // namespace engine
