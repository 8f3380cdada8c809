/*
 * Checks when a source counts as playing, using a clock that the tests move by hand. The audio
 * system reads the time from the fixture, so adding to "now" is enough to run a clip to its end,
 * with no engine tick and no real waiting. Around that it covers looping, pausing with the app,
 * disabling, and pitch, which gives the source a resampled clip of another length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Tone(double seconds, int rate = 1000) {
    // The length comes from the sample count, so zero seconds gives an empty clip, used below as
    // one that cannot play.
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::sin(0.05f * i);
    return std::make_shared<const AudioClip>("tone", rate, 1, std::move(samples));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Members are initialized in this order, and it matters: the clock has its value before the
    // system gets a function reading it, and the system is in the engine before the source is
    // created.
    double now = 100.0;
    Engine engine;
    AudioSystem& audio = engine.AddSystem<AudioSystem>(AudioSettings{true, [this] { return now; }});
    AudioSource& source = engine.CreateObject("speaker").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthThenStops) {
    source.SetClip(Tone(0.5));
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    now += 0.49;
    EXPECT_TRUE(source.isPlaying());
    now += 0.02;
    EXPECT_FALSE(source.isPlaying());
    source.Play();  // plays again from the start
    now += 0.3;
    // 0.81 s after the first Play a 0.5 s clip would be long over, so this holds only if the
    // second Play started afresh.
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    source.SetClip(Tone(0.5));
    source.SetLoop(true);
    source.Play();
    now += 1000.0;
    EXPECT_TRUE(source.isPlaying());
    audio.StopAll();
    EXPECT_FALSE(source.isPlaying());
}

// Away from the app (focus lost, sent to the background) nothing moves on: a sound resumes
// with the part it had left, and one started meanwhile waits for the return too.
TEST_F(AudioSourceTest, WhileTheAppIsAwayPlaybackStandsStill) {
    source.SetClip(Tone(0.5));
    source.Play();
    now += 0.3;
    engine.SendAppPause(true);
    now += 10.0;
    EXPECT_TRUE(source.isPlaying());
    AudioSource& late = engine.CreateObject("late").AddComponent<AudioSource>();
    late.SetClip(Tone(0.5));
    late.Play();
    // 20 s pass while away, far more than either clip lasts. On return the first has 0.2 s left
    // and the late one its full 0.5 s, so 0.21 s ends only the first, and another 0.3 s ends the
    // other.
    now += 10.0;
    engine.SendAppPause(false);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(late.isPlaying());
    now += 0.21;
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(late.isPlaying());
    now += 0.3;
    EXPECT_FALSE(late.isPlaying());
}

TEST_F(AudioSourceTest, PitchIsBakedIntoTheClipAndChangesHowLongItPlays) {
    const auto clip = Tone(1.0);
    source.SetClip(clip);
    struct Case {
        float pitch;
        double seconds;
    } cases[] = {{1.0f, 1.0}, {2.0f, 0.5}, {0.5f, 2.0}, {1.25f, 0.8}};
    for (const Case& c : cases) {
        source.SetPitch(c.pitch);
        // Length is the original's divided by the pitch, so 1.25 gives 0.8 s. Each pitch must
        // start from the original clip: applied on top of the preceding 2.0, a pitch of 0.5 would
        // give 1 s instead of 2.
        EXPECT_NEAR(source.playbackClip()->length(), c.seconds, 0.002) << "pitch " << c.pitch;
        source.Play();
        now += c.seconds - 0.01;
        EXPECT_TRUE(source.isPlaying()) << "pitch " << c.pitch;
        now += 0.02;
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
    }
    EXPECT_EQ(source.clip(), clip);  // the original is kept for the next pitch change
    source.SetPitch(1.0f);
    // At pitch 1 the very same clip is played, not a resampled copy.
    EXPECT_EQ(source.playbackClip(), clip);
}

TEST_F(AudioSourceTest, ResamplingKeepsTheWaveformOnlyFaster) {
    const auto clip = Tone(1.0);
    const auto up = AudioClip::WithPitch(clip, 2.0f);
    ASSERT_EQ(up->frames(), clip->frames() / 2);
    for (std::size_t i = 0; i < up->frames(); i += 37) {
        // At double pitch, frame i falls exactly on frame 2i of the original, so the values can be
        // compared directly.
        EXPECT_NEAR(up->sample(i), clip->sample(2 * i), 1e-4f);
    }
}

TEST_F(AudioSourceTest, SilentSourcesAndClipsDoNotPlay) {
    source.Play();  // no clip
    EXPECT_FALSE(source.isPlaying());
    source.SetClip(Tone(0.0));
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    source.SetClip(Tone(1.0));
    // The clip is now playable, so the inactive object is the only thing left to keep it silent.
    source.gameObject().SetActive(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisablingTheSourceStopsIt) {
    source.SetClip(Tone(1.0));
    source.SetLoop(true);
    source.Play();
    source.SetEnabled(false);
    // Enabling again before the check shows that playback does not resume by itself. The clock has
    // not moved, so the clip cannot have run out.
    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
}  // namespace engine
