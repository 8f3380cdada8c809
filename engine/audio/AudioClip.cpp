/*
 * Holds a sound as 16-bit samples that are given at once, made by a function on first need, or
 * read from a source that can also be streamed. The work sits in shared Lazy and Stream jobs, each
 * behind its own once guard, so it can run on the synth worker after Prepare or on the thread that
 * asks first. Asking for samples, a stream or an unknown length before the job is done makes the
 * caller do or await that work.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

#include "engine/audio/SynthWorker.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     const std::vector<float>& samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(samples.size() / static_cast<std::size_t>(channels)),
      lazy_(std::make_shared<Lazy>()) {
    assert(sampleRate_ > 0 && channels_ > 0);
    lazy_->samples = ToPcm(samples);
    // Drops an incomplete last frame: 7 samples in 2 channels make 3 frames, so 6 are kept.
    lazy_->samples.resize(*frames_ * channels_);
    // The samples are already in place and make is unset, so an empty job uses up the guard.
    lazy_->once.Run([] {});
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::optional<std::size_t> frames, Maker make)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      lazy_(std::make_shared<Lazy>()) {
    assert(sampleRate_ > 0 && channels_ > 0 && make);
    lazy_->make = std::move(make);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::optional<std::size_t> frames, std::shared_ptr<SampleSource> source)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      lazy_(std::make_shared<Lazy>()),
      stream_(std::make_shared<Stream>()) {
    assert(sampleRate_ > 0 && channels_ > 0 && source);
    stream_->source = std::move(source);
    // Held whole only for whoever asks (a device in another format, a change of pitch).
    lazy_->make = [stream = stream_, channels] {
        // The source is made before its frame count is asked for and a stream is opened. The
        // captured pointer keeps it alive for this job.
        stream->Make();
        Samples whole(stream->source->frames() * channels);
        stream->source->Open()->Read(whole);
        return whole;
    };
}

void AudioClip::Lazy::Make() {
    once.Run([this] {
        samples = make();
        // Frees what the maker captured, such as the original clip behind a pitched one.
        make = nullptr;
    });
}

const AudioClip::Samples& AudioClip::samples() const {
    // The acquire load lets a thread that sees done also see the samples another thread wrote.
    if (!lazy_->once.done.load(std::memory_order_acquire)) lazy_->Make();
    return lazy_->samples;
}

// For a streamed clip this means the source is made; samples() may still have to read it whole.
bool AudioClip::ready() const {
    const Once& once = stream_ ? stream_->once : lazy_->once;
    return once.done.load(std::memory_order_acquire);
}

template <class Job>
void AudioClip::Queue(const std::shared_ptr<Job>& job) {
    // The exchange lets only the first caller post the job, even when several threads prepare the
    // clip together.
    if (job->once.done.load(std::memory_order_acquire) || job->once.queued.exchange(true)) return;
    // A clip dropped before the worker reaches it is not worth making.
    SynthWorker::Post([weak = std::weak_ptr<Job>(job)] {
        // The locked pointer keeps the job alive until Make returns, even if the clip is dropped
        // meanwhile.
        if (auto alive = weak.lock()) alive->Make();
    });
}

void AudioClip::Prepare() const {
    if (stream_) {
        Queue(stream_);
    } else {
        Queue(lazy_);
    }
}

// A clip without a source gives null, and its sound comes from samples() instead. Each call opens
// a stream of its own.
std::unique_ptr<SampleStream> AudioClip::OpenStream() const {
    if (!stream_) return nullptr;
    stream_->Make();
    return stream_->source->Open();
}

std::size_t AudioClip::frames() const {
    // A count given at construction answers without making any sound.
    if (frames_) return *frames_;
    if (stream_) {
        stream_->Make();
        return stream_->source->frames();
    }
    return samples().size() / static_cast<std::size_t>(channels_);
}

float AudioClip::peak() const {
    int peak = 0;
    // Compared as int because the magnitude of -32768 does not fit in 16 bits.
    for (std::int16_t s : samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / kPcmFullScale;
}

AudioClip::Samples AudioClip::ToPcm(const std::vector<float>& samples) {
    Samples out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), PcmOf);
    return out;
}

namespace {
// Each output frame blends the two input frames around its position: at pitch 1.5, frame 3 falls
// at 4.5, halfway between frames 4 and 5. The input must have at least one frame, which WithPitch
// checks.
AudioClip::Samples Resample(const AudioClip::Samples& in, int ch, double pitch,
                            std::size_t outFrames) {
    const std::size_t inFrames = in.size() / static_cast<std::size_t>(ch);
    AudioClip::Samples out(outFrames * ch);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = i * pitch;
        const auto i0 = static_cast<std::size_t>(pos);
        // At pitch 0.5, 4 frames become 8 and the last falls at 3.5; there is no frame 4, so frame
        // 3 is held.
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const double frac = pos - i0;
        for (int c = 0; c < ch; ++c) {
            const double a = in[i0 * ch + c];
            const double b = in[i1 * ch + c];
            out[i * ch + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * frac));
        }
    }
    return out;
}
}  // namespace

std::shared_ptr<const AudioClip> AudioClip::WithPitch(const std::shared_ptr<const AudioClip>& clip,
                                                      float pitch) {
    if (!clip) return nullptr;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    // A clip of unknown length is made here, since frames() has to count it.
    if (std::fabs(pitch - 1.0f) < 1e-6f || clip->frames() == 0) return clip;

    // Resampled when the samples are first needed, not now: the original may not exist yet.
    const auto outFrames = static_cast<std::size_t>(std::floor(clip->frames() / double(pitch)));
    auto pitched = std::make_shared<const AudioClip>(
        clip->name(), clip->sampleRate(), clip->channels(), outFrames, [clip, pitch, outFrames] {
            return Resample(clip->samples(), clip->channels(), pitch, outFrames);
        });
    // If the original's samples were already asked for, the pitched ones are queued as well, so
    // that first use need not wait for the resampling.
    if (clip->lazy_->once.queued || clip->lazy_->once.done) pitched->Prepare();
    return pitched;
}

}  // namespace engine
