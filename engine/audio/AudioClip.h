#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SampleStream.h"

namespace engine {

// A sound held in memory: interleaved 16-bit PCM, the sound device's own format, so that a
// playing clip is held once. A clip may be made lazily: its samples are synthesised the first
// time they are needed, or sooner on the synth worker once the clip is prepared. A long loop
// may instead be made as it plays (streamed): a sound device reads it a block at a time, and
// its whole samples are made only for whoever asks for them.
class AudioClip {
public:
    using Samples = std::vector<std::int16_t>;
    using Maker = std::function<Samples()>;

    // Samples in [-1, 1]; louder ones are clipped.
    AudioClip(std::string name, int sampleRate, int channels, const std::vector<float>& samples);
    // A clip made later by `make`. Its length, when known up front, lets it be scheduled and
    // timed before its samples exist; else asking for it waits for them.
    AudioClip(std::string name, int sampleRate, int channels, std::optional<std::size_t> frames,
              Maker make);
    // A clip made as it plays from `source`; preparing it sets the source up. Its length, when
    // not known up front, is the source's once set up.
    AudioClip(std::string name, int sampleRate, int channels, std::optional<std::size_t> frames,
              std::shared_ptr<SampleSource> source);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Makes the samples here when nobody has started them; waits when the worker has.
    const Samples& samples() const;
    // One sample as a float in [-1, 1].
    float sample(std::size_t i) const { return samples()[i] / kPcmFullScale; }
    // Starts making the samples (a streamed clip: setting its source up) on the synth worker;
    // later calls do nothing.
    void Prepare() const;
    // It can be played at once: its samples are made (a streamed clip: its source is set up).
    bool ready() const;
    bool streamed() const { return stream_ != nullptr; }
    // A playback from the start of a streamed clip (none for a held one); sets the source up
    // here when nobody has, waits when the worker is at it.
    std::unique_ptr<SampleStream> OpenStream() const;
    std::size_t frames() const;
    double length() const { return static_cast<double>(frames()) / sampleRate_; }
    float peak() const;

    // The clip played faster (pitch > 1: higher and shorter) or slower. Done once by
    // resampling, so playback never has to. A pitch of 1 answers this same clip.
    static std::shared_ptr<const AudioClip> WithPitch(const std::shared_ptr<const AudioClip>& clip,
                                                      float pitch);
    static Samples ToPcm(const std::vector<float>& samples);
    // Rounded half away from zero, as std::lround does, without its library call: the music
    // converts every sample it plays.
    static std::int16_t PcmOf(float sample) {
        const float scaled = std::clamp(sample, -1.0f, 1.0f) * kPcmFullScale;
        return static_cast<std::int16_t>(static_cast<double>(scaled) +
                                         (scaled < 0.0f ? -0.5 : 0.5));
    }

    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 20.0f;
    static constexpr float kPcmFullScale = 32767.0f;

private:
    // Work done once: on the synth worker when queued, or by whoever needs it first.
    struct Once {
        std::once_flag once;
        std::atomic<bool> done{false};
        std::atomic<bool> queued{false};
        template <class Work>
        void Run(Work&& work) {
            std::call_once(once, [&] {
                work();
                done.store(true, std::memory_order_release);
            });
        }
    };
    struct Lazy {
        Once once;
        Maker make;
        Samples samples;
        void Make();
    };
    struct Stream {
        Once once;
        std::shared_ptr<SampleSource> source;
        void Make() {
            once.Run([this] { source->SetUp(); });
        }
    };
    template <class Job>
    static void Queue(const std::shared_ptr<Job>& job);

    std::string name_;
    int sampleRate_;
    int channels_;
    std::optional<std::size_t> frames_;
    std::shared_ptr<Lazy> lazy_;
    std::shared_ptr<Stream> stream_;  // streamed clips only
};

}  // namespace engine
