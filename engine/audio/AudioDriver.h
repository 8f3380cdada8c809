#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where playing clips go: the sound device, or nowhere at all. A voice is one playback of a
// clip; 0 is never a voice.
class AudioDriver {
public:
    using Voice = std::uint64_t;

    virtual ~AudioDriver() = default;

    // Answers 0 when the clip cannot be played (none, empty, or no free channel).
    virtual Voice Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual std::string_view name() const = 0;
    // Holds every voice where it is (the app lost the focus or went to the background) and
    // lets them go on from there.
    virtual void SetPaused(bool paused) = 0;
    // Once a frame: starts what was waiting for its samples.
    virtual void Update() {}
};

}  // namespace engine
