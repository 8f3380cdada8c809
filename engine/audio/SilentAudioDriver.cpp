/*
 * Tracks which voices would still be sounding by comparing each one's start, on a clock that can
 * pause, with its clip's length. No timer ends a playback: IsPlaying works it out when asked.
 */
#include "engine/audio/SilentAudioDriver.h"

#include <cassert>
#include <utility>

namespace engine {

SilentAudioDriver::SilentAudioDriver(std::function<double()> clock) : clock_(std::move(clock)) {
    assert(clock_);
}

AudioDriver::Voice SilentAudioDriver::Play(std::shared_ptr<const AudioClip> clip, float,
                                           bool loop) {
    // A missing or empty clip gets 0; numbering starts at 1.
    if (!clip || clip->frames() == 0) return 0;
    // Finished playbacks are forgotten here, so a long session does not pile them up.
    std::erase_if(playing_, [this](const auto& entry) { return !IsPlaying(entry.first); });
    const Voice voice = nextVoice_++;
    playing_[voice] = Playback{Now(), clip->length(), loop};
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
    return p.loop || Now() - p.start < p.length;
}

void SilentAudioDriver::SetPaused(bool paused) {
    // A second pause would move pausedAt_, and a second resume would read an empty optional.
    if (paused == pausedAt_.has_value()) return;
    if (paused) {
        pausedAt_ = clock_();
    } else {
        pausedTotal_ += clock_() - *pausedAt_;
        pausedAt_.reset();
    }
}

// Paused at clock 12 and resumed at 15, pausedTotal_ is 3, so clock 16 reads as 13.
double SilentAudioDriver::Now() const {
    return pausedAt_.value_or(clock_()) - pausedTotal_;
}

}  // namespace engine
