#include "engine/audio/SilentAudioDriver.h"

#include <cassert>
#include <utility>

namespace engine {

SilentAudioDriver::SilentAudioDriver(std::function<double()> clock) : clock_(std::move(clock)) {
    assert(clock_);
}

AudioDriver::Voice SilentAudioDriver::Play(std::shared_ptr<const AudioClip> clip, float,
                                           bool loop) {
    if (!clip || clip->frames() == 0) return 0;
    // Finished playbacks are forgotten here, so a long session does not pile them up.
    std::erase_if(playing_, [this](const auto& entry) { return !IsPlaying(entry.first); });
    const Voice voice = nextVoice_++;
    playing_[voice] = Playback{clock_(), clip->length(), loop};
    return voice;
}

void SilentAudioDriver::Stop(Voice voice) {
    playing_.erase(voice);
}

void SilentAudioDriver::StopAll() {
    playing_.clear();
}

bool SilentAudioDriver::IsPlaying(Voice voice) const {
    auto it = playing_.find(voice);
    if (it == playing_.end()) return false;
    const Playback& p = it->second;
    return p.loop || clock_() - p.start < p.length;
}

}  // namespace engine
