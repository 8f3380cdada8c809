#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "engine/audio/MixerLibrary.h"
#include "engine/audio/SdlMixerDriver.h"

namespace engine {
namespace {

// The mixer is opened while the game runs; the drivers below skip when no device opens, so a
// library that cannot be opened must show here rather than as skipped tests.
TEST(MixerLibrary, OpensWhereTheGameIsBuiltAndIsTheOneLinkedHere) {
    MixerLibrary::OpenAhead();
    const MixerLibrary* mix = MixerLibrary::Get();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->PlayChannel, &Mix_PlayChannel);
    EXPECT_EQ(MixerLibrary::Get(), mix);
}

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

// The device is opened on the main thread while the game is built on another: what the game
// played meanwhile is heard once the device comes, nothing it stopped is.
TEST(SdlMixerDriver, VoicesAskedForBeforeTheDeviceStartOnIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerDriver driver;
    auto clip =
        std::make_shared<const AudioClip>("hum", 44100, 1, std::vector<float>(44100, 0.25f));
    const auto music = driver.Play(clip, 0.5f, true);
    const auto once = driver.Play(clip, 1.0f, false);
    const auto stopped = driver.Play(clip, 1.0f, false);
    driver.Stop(stopped);
    driver.SetVolume(music, 0.25f);
    driver.Update();
    EXPECT_TRUE(driver.IsPlaying(music));
    EXPECT_TRUE(driver.IsPlaying(once));
    EXPECT_FALSE(driver.IsPlaying(stopped));

    const auto device = SdlMixerDriver::OpenDevice();
    if (!device) GTEST_SKIP() << "SDL's dummy audio device is not available";
    driver.UseDevice(*device);
    driver.Update();
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_TRUE(driver.IsPlaying(music));
    EXPECT_TRUE(driver.IsPlaying(once));
    EXPECT_FALSE(driver.IsPlaying(stopped));
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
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

// A clip made as it plays: a source that writes one level and counts what the mixer reads.
class Level : public SampleSource {
public:
    explicit Level(std::shared_future<void> gate) : gate_(std::move(gate)) {}
    void SetUp() override { gate_.wait(); }
    std::unique_ptr<SampleStream> Open() const override { return std::make_unique<Stream>(*this); }
    std::size_t frames() const override { return 2205; }
    mutable std::atomic<std::size_t> read{0};
    mutable std::atomic<int> open{0};

private:
    struct Stream : SampleStream {
        explicit Stream(const Level& level) : level(level) { ++level.open; }
        ~Stream() override { --level.open; }
        void Read(std::span<std::int16_t> out) override {
            std::ranges::fill(out, std::int16_t{1000});
            level.read += out.size();
        }
        const Level& level;
    };
    std::shared_future<void> gate_;
};

bool Within(std::chrono::milliseconds limit, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The stream's samples are what the device hears (not the silence its channel loops), it is
// read only while it plays, and it is let go when stopped.
TEST(SdlMixerDriver, PlaysAStreamedLoopAsTheDeviceAsksForIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto driver = SdlMixerDriver::Open();
    if (!driver) GTEST_SKIP() << "SDL's dummy audio device is not available";
    static std::atomic<int> loudest{0};
    loudest = 0;
    Mix_SetPostMix(
        [](void*, Uint8* bytes, int length) {
            const auto* samples = reinterpret_cast<const std::int16_t*>(bytes);
            for (int i = 0; i < length / 2; ++i) {
                if (samples[i] > loudest) loudest = samples[i];
            }
        },
        nullptr);

    std::promise<void> release;
    auto source = std::make_shared<Level>(release.get_future().share());
    auto music = std::make_shared<const AudioClip>("music", 44100, 1, std::size_t{2205}, source);
    const auto voice = driver->Play(music, 1.0f, true);
    ASSERT_NE(voice, 0u);
    driver->Update();
    EXPECT_TRUE(driver->IsPlaying(voice));  // waiting for its source, but asked for
    EXPECT_EQ(source->open, 0);
    release.set_value();
    ASSERT_TRUE(Within(std::chrono::seconds(2), [&] { return music->ready(); }));
    driver->Update();
    EXPECT_EQ(source->open, 1);
    EXPECT_TRUE(Within(std::chrono::seconds(2), [&] { return loudest == 1000; }));

    driver->SetPaused(true);
    const std::size_t atPause = source->read;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(source->read, atPause);
    driver->SetPaused(false);
    EXPECT_TRUE(Within(std::chrono::seconds(2), [&] { return source->read > atPause; }));
    EXPECT_TRUE(driver->IsPlaying(voice));

    driver->Stop(voice);
    EXPECT_FALSE(driver->IsPlaying(voice));
    EXPECT_EQ(source->open, 0);
    const std::size_t atStop = source->read;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(source->read, atStop);

    // Played once, it is read for exactly its length, then it is over and let go.
    const auto once = driver->Play(music, 1.0f, false);
    EXPECT_TRUE(driver->IsPlaying(once));
    EXPECT_TRUE(Within(std::chrono::seconds(2), [&] { return !driver->IsPlaying(once); }));
    EXPECT_EQ(source->read, atStop + 2205);
    driver->Update();
    EXPECT_EQ(source->open, 0);
    Mix_SetPostMix(nullptr, nullptr);
}

}  // namespace
}  // namespace engine
