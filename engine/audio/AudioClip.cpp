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
    lazy_->samples.resize(*frames_ * channels_);
    lazy_->done = true;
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

void AudioClip::Lazy::Make() {
    std::call_once(once, [this] {
        samples = make();
        make = nullptr;
        done.store(true, std::memory_order_release);
    });
}

const AudioClip::Samples& AudioClip::samples() const {
    if (!ready()) lazy_->Make();
    return lazy_->samples;
}

void AudioClip::Prepare() const {
    if (ready() || lazy_->queued.exchange(true)) return;
    // A clip dropped before the worker reaches it is not worth making.
    SynthWorker::Post([weak = std::weak_ptr<Lazy>(lazy_)] {
        if (auto lazy = weak.lock()) lazy->Make();
    });
}

std::size_t AudioClip::frames() const {
    return frames_ ? *frames_ : samples().size() / static_cast<std::size_t>(channels_);
}

float AudioClip::peak() const {
    int peak = 0;
    for (std::int16_t s : samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak / kPcmFullScale;
}

AudioClip::Samples AudioClip::ToPcm(const std::vector<float>& samples) {
    Samples out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](float s) {
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kPcmFullScale));
    });
    return out;
}

namespace {
AudioClip::Samples Resample(const AudioClip::Samples& in, int ch, double pitch,
                            std::size_t outFrames) {
    const std::size_t inFrames = in.size() / static_cast<std::size_t>(ch);
    AudioClip::Samples out(outFrames * ch);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = i * pitch;
        const auto i0 = static_cast<std::size_t>(pos);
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
    if (std::fabs(pitch - 1.0f) < 1e-6f || clip->frames() == 0) return clip;

    // Resampled when the samples are first needed, not now: the original may not exist yet.
    const auto outFrames = static_cast<std::size_t>(std::floor(clip->frames() / double(pitch)));
    auto pitched = std::make_shared<const AudioClip>(
        clip->name(), clip->sampleRate(), clip->channels(), outFrames, [clip, pitch, outFrames] {
            return Resample(clip->samples(), clip->channels(), pitch, outFrames);
        });
    if (clip->lazy_->queued || clip->ready()) pitched->Prepare();
    return pitched;
}

}  // namespace engine
