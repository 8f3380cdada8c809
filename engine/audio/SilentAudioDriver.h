#pragma once

#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/audio/AudioDriver.h"

namespace engine {

// Plays nothing but keeps time like a device would: a clip is playing for its length after it
// started, or until stopped when it loops. Used headless and when no device opens, so the
// game behaves the same with or without sound.
class SilentAudioDriver : public AudioDriver {
public:
    // clock: seconds on any steady time line.
    explicit SilentAudioDriver(std::function<double()> clock);

    Voice Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void StopAll() override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice, float) override {}
    std::string_view name() const override { return "silent"; }
    void SetPaused(bool paused) override;

private:
    struct Playback {
        double start;
        double length;
        bool loop;
    };

    // The clock less the time spent paused: playback time stands still while paused.
    double Now() const;

    std::function<double()> clock_;
    double pausedTotal_ = 0;
    std::optional<double> pausedAt_;
    std::unordered_map<Voice, Playback> playing_;
    Voice nextVoice_ = 1;
};

}  // namespace engine
