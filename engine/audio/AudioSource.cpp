/*
 * Plays one clip at a time through the audio system's driver and remembers the playback only as a
 * voice number, 0 meaning none. The setters keep the pitched copy in step with the clip and pitch,
 * and Play hands that copy to the driver. The system is looked up on each use; without one,
 * settings are still stored but nothing sounds.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

AudioSystem* AudioSource::Audio() const {
    return engine().GetSystem<AudioSystem>();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
    pitched_ = AudioClip::WithPitch(clip_, pitch_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioSystem* audio = Audio(); audio && voice_) {
        audio->driver().SetVolume(voice_, volume_);
    }
}

void AudioSource::SetPitch(float pitch) {
    pitch = std::clamp(pitch, AudioClip::kMinPitch, AudioClip::kMaxPitch);
    if (pitch == pitch_) return;
    pitch_ = pitch;
    pitched_ = AudioClip::WithPitch(clip_, pitch_);
}

void AudioSource::Play() {
    AudioSystem* audio = Audio();
    if (!audio || !pitched_) return;
    if (!isActiveAndEnabled()) {
        Log::Warning("The audio source on " + gameObject().name + " is disabled and cannot play");
        return;
    }
    // Stopped before its number is overwritten, or the old playback could no longer be reached.
    audio->driver().Stop(voice_);
    voice_ = audio->driver().Play(pitched_, volume_, loop_);
}

void AudioSource::Stop() {
    if (!voice_) return;
    if (AudioSystem* audio = Audio()) audio->driver().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = Audio();
    return audio && voice_ && audio->driver().IsPlaying(voice_);
}

}  // namespace engine
