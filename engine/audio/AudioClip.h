#pragma once

#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: interleaved float PCM in [-1, 1].
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
    // A clip still being synthesised elsewhere; its length is known up front, so it can be
    // scheduled and timed before its samples exist.
    AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
              std::shared_future<std::vector<float>> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Waits for a clip that is still being synthesised.
    const std::vector<float>& samples() const { return samples_.get(); }
    bool ready() const;
    std::size_t frames() const { return frames_; }
    double length() const { return static_cast<double>(frames()) / sampleRate_; }
    float peak() const;

    // The clip played faster (pitch > 1: higher and shorter) or slower. Done once by
    // resampling, so playback never has to. A pitch of 1 answers this same clip.
    static std::shared_ptr<const AudioClip> WithPitch(const std::shared_ptr<const AudioClip>& clip,
                                                      float pitch);

    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 20.0f;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::size_t frames_;
    std::shared_future<std::vector<float>> samples_;
};

}  // namespace engine
