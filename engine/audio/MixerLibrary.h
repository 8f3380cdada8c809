#pragma once

#include <SDL_mixer.h>

namespace engine {

// The SDL_mixer functions the game plays through, opened while the game runs rather than
// linked: loaded at start, the library and the music decoders it brings (none of which the
// game uses) add milliseconds before the first frame, for sound first needed after it.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_RegisterEffect) RegisterEffect = nullptr;
    decltype(&Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;

    // Starts opening the library on a loading thread, so that Get finds it ready.
    static void OpenAhead();
    // The library, opened once and kept for the rest of the run; null, with the reason logged,
    // when it is missing or lacks a function. Main thread only.
    static const MixerLibrary* Get();
};

}  // namespace engine
