#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
std::shared_future<std::vector<float>> Ready(std::vector<float> samples, int channels) {
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
    std::promise<std::vector<float>> promise;
    promise.set_value(std::move(samples));
    return promise.get_future().share();
}
}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(samples.size() / static_cast<std::size_t>(channels)),
      samples_(Ready(std::move(samples), channels)) {
    assert(sampleRate_ > 0 && channels_ > 0);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                     std::shared_future<std::vector<float>> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(frames),
      samples_(std::move(samples)) {
    assert(sampleRate_ > 0 && channels_ > 0 && samples_.valid());
}

bool AudioClip::ready() const {
    return samples_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

float AudioClip::peak() const {
    float peak = 0.0f;
    for (float s : samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

namespace {
std::vector<float> Resample(const std::vector<float>& in, int ch, double pitch,
                            std::size_t outFrames) {
    const std::size_t inFrames = in.size() / static_cast<std::size_t>(ch);
    std::vector<float> out(outFrames * ch);
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double pos = i * pitch;
        const auto i0 = static_cast<std::size_t>(pos);
        const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        const auto frac = static_cast<float>(pos - i0);
        for (int c = 0; c < ch; ++c) {
            const float a = in[i0 * ch + c];
            const float b = in[i1 * ch + c];
            out[i * ch + c] = a + (b - a) * frac;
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

    const auto outFrames = static_cast<std::size_t>(std::floor(clip->frames() / double(pitch)));
    if (clip->ready()) {
        return std::make_shared<const AudioClip>(
            clip->name(), clip->sampleRate(), clip->channels(),
            Resample(clip->samples(), clip->channels(), pitch, outFrames));
    }
    // Still being synthesised: resample when the samples are first needed, not now.
    auto samples = std::async(std::launch::deferred, [clip, pitch, outFrames] {
                       return Resample(clip->samples(), clip->channels(), pitch, outFrames);
                   }).share();
    return std::make_shared<const AudioClip>(clip->name(), clip->sampleRate(), clip->channels(),
                                             outFrames, std::move(samples));
}

}  // namespace engine
