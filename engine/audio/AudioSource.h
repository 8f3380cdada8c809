#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDriver.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// One playback channel on a scene object. Pitch is baked into a resampled copy of the clip
// when the clip or the pitch changes, so playing costs nothing extra. Volume applies at once;
// pitch and loop apply from the next Play.
class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // The clip as it sounds at the current pitch.
    const std::shared_ptr<const AudioClip>& playbackClip() const { return pitched_; }

    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // playback speed; 2 is an octave up and half as long
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Starts the clip from its beginning, cutting this source's previous playback.
    void Play();
    void Stop();
    bool isPlaying() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    AudioSystem* Audio() const;

    std::shared_ptr<const AudioClip> clip_;
    std::shared_ptr<const AudioClip> pitched_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    AudioDriver::Voice voice_ = 0;
};

}  // namespace engine
