#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDriver.h"

namespace engine {

// The sound device through SDL2_mixer. Each clip is converted once to the device's format and
// kept as long as the clip lives.
class SdlMixerDriver : public AudioDriver {
public:
    // None when SDL's audio or the device cannot be opened; the reason is logged.
    static std::unique_ptr<SdlMixerDriver> Open();
    ~SdlMixerDriver() override;
    SdlMixerDriver(const SdlMixerDriver&) = delete;
    SdlMixerDriver& operator=(const SdlMixerDriver&) = delete;

    Voice Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void StopAll() override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    std::string_view name() const override { return "SDL2_mixer"; }

private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    // What a mixer channel is playing; the clip is held so its chunk outlives the playback.
    struct Channel {
        Voice voice = 0;
        std::shared_ptr<const AudioClip> clip;
    };

    SdlMixerDriver(int frequency, Uint16 format, int channels);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    void DropExpiredChunks();
    int ChannelOf(Voice voice) const;

    int frequency_;
    Uint16 format_;
    int deviceChannels_;
    std::unordered_map<const AudioClip*, Converted> converted_;
    std::vector<Channel> channels_;
    Voice nextVoice_ = 1;
};

}  // namespace engine
