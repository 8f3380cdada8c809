/*
 * Plays clips on the mixer's channels and names each playback by a voice number. Play queues what
 * cannot start yet and hands the rest to Start, which either streams the clip through an effect
 * hook or plays it as a chunk made by ChunkFor. Update has to be called regularly: it frees the
 * channels of finished streams and starts queued voices. The hook reports the end of a stream
 * through an atomic flag. OpenDevice must have succeeded before UseDevice, since it sets the
 * library pointer that the mixer calls go through.
 */
#include "engine/audio/SdlMixerDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {

namespace {
// Also the size of channels_, so a mixer channel number is an index into it.
constexpr int kMixChannels = 48;
// What the synthesiser makes; asking the device for the same lets clips play unconverted.
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 1;
constexpr int kDeviceChunkFrames = 1024;

// Set by Open before the one driver is made; every call below runs on a driver.
const MixerLibrary* g_mix = nullptr;

void SetChannelVolume(int channel, float volume) {
    // Truncated to the mixer's scale of 0 to 128: 0.5 gives 64.
    g_mix->Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool Ended(const auto& channel) {
    // Pairs with the release store in ReadStream. A channel playing a plain chunk has no stream
    // and so never counts as ended here.
    return channel.streaming && channel.streaming->ended.load(std::memory_order_acquire);
}

// A stream has to know its channel before it starts, because the hook is registered by channel
// number. Gives -1 when all are busy.
int FreeChannel(int count) {
    for (int i = 0; i < count; ++i) {
        if (g_mix->Playing(i) == 0) return i;
    }
    return -1;
}
}  // namespace

std::optional<SdlMixerDriver::Device> SdlMixerDriver::OpenDevice() {
    if (!MainThread::IsCurrent()) {
        Log::Warning("No sound: the audio device opens on the main thread only");
        return std::nullopt;
    }
    g_mix = MixerLibrary::Get();
    if (!g_mix) return std::nullopt;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound: SDL audio did not start: ") + SDL_GetError());
        return std::nullopt;
    }
    if (g_mix->OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceChunkFrames) != 0) {
        Log::Warning(std::string("No sound: the audio device did not open: ") + Mix_GetError());
        // Undoes the start of the subsystem above, so a failed open leaves no audio subsystem
        // reference behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::nullopt;
    }
    Device device;
    // The device may have settled on another format than the one asked for; PlaysAsItIs and
    // Convert go by what is read here.
    g_mix->QuerySpec(&device.frequency, &device.format, &device.channels);
    g_mix->AllocateChannels(kMixChannels);
    return device;
}

std::unique_ptr<SdlMixerDriver> SdlMixerDriver::Open() {
    const std::optional<Device> device = OpenDevice();
    if (!device) return nullptr;
    auto driver = std::make_unique<SdlMixerDriver>();
    driver->UseDevice(*device);
    return driver;
}

// Makes no mixer call, so a driver can exist and queue voices before there is a device.
SdlMixerDriver::SdlMixerDriver() : channels_(kMixChannels), silence_(kDeviceChunkFrames) {}

void SdlMixerDriver::UseDevice(const Device& device) {
    device_ = device;
    // The chunk points into silence_ without copying it, so that vector must not be resized while
    // the chunk is in use.
    silenceChunk_ =
        g_mix->QuickLoadRaw(reinterpret_cast<Uint8*>(silence_.data()),
                            static_cast<Uint32>(silence_.size() * sizeof(std::int16_t)));
    // A pause asked for before the device came was merely remembered; it takes effect here.
    if (paused_) g_mix->Pause(-1);
}

SdlMixerDriver::~SdlMixerDriver() {
    if (!device_) return;
    // Halting comes first: channels may still be reading the chunks freed below and the streams
    // destroyed with the members.
    g_mix->HaltChannel(-1);
    for (auto& [key, c] : converted_) g_mix->FreeChunk(c.chunk);
    if (silenceChunk_) g_mix->FreeChunk(silenceChunk_);
    g_mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDriver::Voice SdlMixerDriver::Play(std::shared_ptr<const AudioClip> clip, float volume,
                                        bool loop) {
    // 0 means no voice, so numbering starts at 1.
    if (!clip || clip->frames() == 0) return 0;
    if (loop && !clip->ready()) clip->Prepare();
    // A sound that does not loop is queued for a missing device but not for missing samples. The
    // queued voice keeps its number when it starts later.
    if (!device_ || (loop && !clip->ready())) {
        waiting_.push_back(Waiting{nextVoice_, std::move(clip), volume, loop});
        return nextVoice_++;
    }
    DropExpiredChunks();
    return Start(nextVoice_++, std::move(clip), volume, loop);
}

SdlMixerDriver::Voice SdlMixerDriver::Start(Voice voice, std::shared_ptr<const AudioClip> clip,
                                            float volume, bool loop) {
    // The hook writes raw 16-bit samples, so a streamed clip that does not match the device takes
    // the chunk path below and is converted whole.
    if (clip->streamed() && PlaysAsItIs(*clip)) {
        return StartStream(voice, std::move(clip), volume, loop);
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // The first -1 lets the mixer choose a free channel; a loop count of -1 repeats without end
    // and 0 plays once.
    const int channel = g_mix->PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return 0;
    Started(channel, Channel{voice, std::move(clip), nullptr}, volume);
    return voice;
}

SdlMixerDriver::Voice SdlMixerDriver::StartStream(Voice voice,
                                                  std::shared_ptr<const AudioClip> clip,
                                                  float volume, bool loop) {
    const int channel = FreeChannel(static_cast<int>(channels_.size()));
    if (channel < 0 || !silenceChunk_) return 0;
    // On the heap, so the address given to the hook stays good when the owner is moved into
    // channels_.
    auto streaming = std::make_unique<Streaming>();
    streaming->stream = clip->OpenStream();
    // Counted in samples, not frames: 100 frames of two channels are 200.
    streaming->left = clip->frames() * static_cast<std::size_t>(clip->channels());
    streaming->loop = loop;
    // The hook goes on before the channel starts, so its very first block is the clip.
    if (g_mix->RegisterEffect(channel, ReadStream, nullptr, streaming.get()) == 0 ||
        g_mix->PlayChannel(channel, silenceChunk_, -1) < 0) {
        Log::Error("Cannot play the sound " + clip->name() + ": " + Mix_GetError());
        // The hook may already be registered, and its pointer would dangle once streaming is
        // destroyed on return.
        g_mix->UnregisterAllEffects(channel);
        return 0;
    }
    Started(channel, Channel{voice, std::move(clip), std::move(streaming)}, volume);
    return voice;
}

// A streamed clip's channel plays a looping block of silence; this effect hook writes the
// stream's next samples over it, and the mixer then applies the channel's volume, pausing and
// halting as it does for any chunk. Once a clip that does not loop has played, it is silence
// until Update halts the channel.
void SdlMixerDriver::ReadStream(int, void* samples, int bytes, void* playing) {
    Streaming& s = *static_cast<Streaming*>(playing);
    std::span<std::int16_t> out{static_cast<std::int16_t*>(samples),
                                static_cast<std::size_t>(bytes) / sizeof(std::int16_t)};
    // With 300 samples left and a block of 1024, 300 are read and the other 724 become silence.
    // Later blocks read none until the channel is halted.
    const std::size_t n = s.loop ? out.size() : std::min(out.size(), s.left);
    s.stream->Read(out.first(n));
    std::fill(out.begin() + static_cast<long>(n), out.end(), std::int16_t{0});
    if (s.loop) return;
    s.left -= n;
    if (s.left == 0) s.ended.store(true, std::memory_order_release);
}

void SdlMixerDriver::Started(int channel, Channel playing, float volume) {
    SetChannelVolume(channel, volume);
    // A voice started while the app is away waits with the others.
    if (paused_) g_mix->Pause(channel);
    // Replaces the record of whatever the channel played before, so an older voice number no
    // longer finds this channel.
    channels_[channel] = std::move(playing);
}

void SdlMixerDriver::Update() {
    if (!device_) return;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (Ended(channels_[i])) {
            // Halted before the record is cleared, because the hook reads the Streaming object
            // that the record owns.
            g_mix->HaltChannel(static_cast<int>(i));
            channels_[i] = Channel{};
        }
    }
    std::erase_if(waiting_, [this](Waiting& w) {
        // Loops stay queued until their clip is ready. Other entries leave the queue even if Start
        // finds no channel, so a voice is tried once.
        if (w.loop && !w.clip->ready()) return false;
        Start(w.voice, std::move(w.clip), w.volume, w.loop);
        return true;
    });
}

void SdlMixerDriver::Stop(Voice voice) {
    // A voice may still be queued, in which case no channel has it and the search below gives -1.
    std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
    const int channel = ChannelOf(voice);
    if (channel < 0 || !device_) return;
    g_mix->HaltChannel(channel);
    channels_[channel] = Channel{};
}

void SdlMixerDriver::StopAll() {
    if (device_) g_mix->HaltChannel(-1);
    for (Channel& c : channels_) c = Channel{};
    waiting_.clear();
}

// A loop waiting for its samples counts as playing: it has been asked for and will be heard.
bool SdlMixerDriver::IsPlaying(Voice voice) const {
    if (std::ranges::any_of(waiting_, [voice](const Waiting& w) { return w.voice == voice; })) {
        return true;
    }
    const int channel = ChannelOf(voice);
    // A finished stream's silence still loops, so the mixer calls the channel playing until Update
    // halts it; the ended flag gives the true answer meanwhile.
    return channel >= 0 && device_ && g_mix->Playing(channel) != 0 && !Ended(channels_[channel]);
}

void SdlMixerDriver::SetVolume(Voice voice, float volume) {
    for (Waiting& w : waiting_) {
        // Kept in the queue entry, so the voice starts at the newest volume.
        if (w.voice == voice) w.volume = volume;
    }
    const int channel = ChannelOf(voice);
    if (channel >= 0 && device_) SetChannelVolume(channel, volume);
}

int SdlMixerDriver::ChannelOf(Voice voice) const {
    // Idle records carry voice 0, so searching for it would match an idle channel.
    if (voice == 0) return -1;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice == voice) return static_cast<int>(i);
    }
    return -1;
}

Mix_Chunk* SdlMixerDriver::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = converted_.find(clip.get());
    if (it != converted_.end()) {
        // The map is keyed by address, and a new clip can be given the address of one that has
        // gone. The weak pointer tells them apart: if it does not lock to this clip, the old chunk
        // is freed and a new one made.
        if (it->second.clip.lock() == clip) return it->second.chunk;
        g_mix->FreeChunk(it->second.chunk);
        converted_.erase(it);
    }
    Converted c;
    c.clip = clip;
    const AudioClip::Samples& samples = clip->samples();
    // The mixer only reads a chunk's samples, and the clip outlives its chunk.
    c.chunk = PlaysAsItIs(*clip)
                  ? g_mix->QuickLoadRaw(
                        reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples.data())),
                        static_cast<Uint32>(samples.size() * sizeof(std::int16_t)))
                  : Convert(clip, c);
    if (!c.chunk) {
        Log::Error("Cannot load the sound " + clip->name() + ": " + Mix_GetError());
        return nullptr;
    }
    // Moving c keeps the buffer of its bytes in place, so a chunk pointing into them stays valid
    // inside the map.
    return converted_.emplace(clip.get(), std::move(c)).first->second.chunk;
}

bool SdlMixerDriver::PlaysAsItIs(const AudioClip& clip) const {
    // Needs device_ to be set. All three must match, since the samples are then played without any
    // change.
    return device_->format == AUDIO_S16SYS && device_->channels == clip.channels() &&
           device_->frequency == clip.sampleRate();
}

Mix_Chunk* SdlMixerDriver::Convert(const std::shared_ptr<const AudioClip>& clip, Converted& c) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()),
                          clip->sampleRate(), device_->format,
                          static_cast<Uint8>(device_->channels), device_->frequency) < 0) {
        Log::Error("Cannot convert the sound " + clip->name() + ": " + SDL_GetError());
        return nullptr;
    }
    const auto inBytes = static_cast<int>(clip->samples().size() * sizeof(std::int16_t));
    // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
    // bytes with a len_mult of 2 take 2000.
    c.bytes.resize(static_cast<std::size_t>(inBytes) * std::max(1, cvt.len_mult));
    std::memcpy(c.bytes.data(), clip->samples().data(), inBytes);
    cvt.buf = c.bytes.data();
    cvt.len = inBytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Cannot convert the sound " + clip->name() + ": " + SDL_GetError());
        return nullptr;
    }
    // Cut to the converted length before the chunk is made, so that it takes its pointer and size
    // from the final buffer.
    c.bytes.resize(cvt.needed ? cvt.len_cvt : inBytes);
    return g_mix->QuickLoadRaw(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
}

// A clip nobody holds any more cannot be on a channel (channels hold their clip), so its
// converted copy can go.
void SdlMixerDriver::DropExpiredChunks() {
    std::erase_if(converted_, [](auto& entry) {
        // Entries of living clips stay, so playing one again needs no second conversion.
        if (!entry.second.clip.expired()) return false;
        g_mix->FreeChunk(entry.second.chunk);
        return true;
    });
}

void SdlMixerDriver::SetPaused(bool paused) {
    // Remembered even without a device: UseDevice applies it later, and Started pauses voices that
    // begin meanwhile.
    paused_ = paused;
    if (!device_) return;
    if (paused) {
        g_mix->Pause(-1);
    } else {
        g_mix->Resume(-1);
    }
}

}  // namespace engine
