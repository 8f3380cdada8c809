#pragma once

#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDriver.h"

namespace engine {

// The sound device through SDL2_mixer. The device is asked for the clips' own format (16-bit
// mono), so the mixer plays a clip's samples where they are; on a device that insists on
// another format each clip is converted once and kept as long as the clip lives. A streamed clip
// is read a block at a time as the mixer plays it. A loop whose samples (or source) are still
// being made starts as soon as they are; a short sound waits for its samples, so none is ever
// skipped. A voice asked for before the device is open waits for it the same way.
class SdlMixerDriver : public AudioDriver {
public:
    // What the device was opened with.
    struct Device {
        int frequency = 0;
        Uint16 format = 0;
        int channels = 0;
    };
    // Starts SDL's audio and opens the device; none (the reason logged) when either fails.
    // Main thread only: SDL starts a subsystem unguarded.
    static std::optional<Device> OpenDevice();
    // A driver on a device opened now; none when OpenDevice fails.
    static std::unique_ptr<SdlMixerDriver> Open();
    // A driver whose device is being opened elsewhere meanwhile: what it is asked to play
    // waits for UseDevice.
    SdlMixerDriver();
    // What was waiting for the device starts with the next Update.
    void UseDevice(const Device& device);
    ~SdlMixerDriver() override;
    SdlMixerDriver(const SdlMixerDriver&) = delete;
    SdlMixerDriver& operator=(const SdlMixerDriver&) = delete;

    Voice Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void StopAll() override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    std::string_view name() const override { return "SDL2_mixer"; }
    void SetPaused(bool paused) override;
    void Update() override;

private:
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> bytes;  // empty when the chunk plays the clip's own samples
        Mix_Chunk* chunk = nullptr;
    };
    struct Waiting {
        Voice voice = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        bool loop = true;
    };
    // A streamed clip's playback, read on the device's thread.
    struct Streaming {
        std::unique_ptr<SampleStream> stream;
        std::size_t left = 0;  // samples still to play, unless it loops
        bool loop = false;
        std::atomic<bool> ended{false};
    };
    // What a mixer channel is playing; the clip is held so its chunk outlives the playback.
    struct Channel {
        Voice voice = 0;
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<Streaming> streaming;
    };

    Voice Start(Voice voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    Voice StartStream(Voice voice, std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    static void ReadStream(int channel, void* samples, int bytes, void* streaming);
    void Started(int channel, Channel playing, float volume);
    bool PlaysAsItIs(const AudioClip& clip) const;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    Mix_Chunk* Convert(const std::shared_ptr<const AudioClip>& clip, Converted& c);
    void DropExpiredChunks();
    int ChannelOf(Voice voice) const;

    std::optional<Device> device_;
    std::unordered_map<const AudioClip*, Converted> converted_;
    std::vector<Channel> channels_;
    std::vector<Waiting> waiting_;
    std::vector<std::int16_t> silence_;
    Mix_Chunk* silenceChunk_ = nullptr;
    Voice nextVoice_ = 1;
    bool paused_ = false;
};

}  // namespace engine
