/*
 * Opens SDL_mixer at run time and fills a table of its functions, all or nothing. OpenAhead may
 * start the work early; Get takes that result, or opens the library itself when there is none, and
 * keeps the outcome, good or bad, for later calls.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/ReadAhead.h"

namespace engine {

namespace {

#if defined(_WIN32)
constexpr const char* kLibraryFile = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.0.dylib";
#elif defined(__ANDROID__)
constexpr const char* kLibraryFile = "libSDL2_mixer.so";
#else
constexpr const char* kLibraryFile = "libSDL2_mixer-2.0.so.0";
#endif

using Opened = std::optional<MixerLibrary>;

Opened OpenLibrary() {
    void* library = SDL_LoadObject(kLibraryFile);
    if (!library) {
        Log::Warning(std::string("No sound: cannot open ") + kLibraryFile + ": " + SDL_GetError());
        return std::nullopt;
    }
    MixerLibrary mix;
    std::string missing;
    auto find = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            SDL_LoadFunction(library, name));
        // Names are gathered instead of stopping at the first, so one warning lists everything the
        // library lacks.
        if (!function) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    find(mix.OpenAudio, "Mix_OpenAudio");
    find(mix.QuerySpec, "Mix_QuerySpec");
    find(mix.AllocateChannels, "Mix_AllocateChannels");
    find(mix.CloseAudio, "Mix_CloseAudio");
    find(mix.QuickLoadRaw, "Mix_QuickLoad_RAW");
    find(mix.FreeChunk, "Mix_FreeChunk");
    find(mix.PlayChannel, "Mix_PlayChannel");
    find(mix.RegisterEffect, "Mix_RegisterEffect");
    find(mix.UnregisterAllEffects, "Mix_UnregisterAllEffects");
    find(mix.Volume, "Mix_Volume");
    find(mix.Playing, "Mix_Playing");
    find(mix.HaltChannel, "Mix_HaltChannel");
    find(mix.Pause, "Mix_Pause");
    find(mix.Resume, "Mix_Resume");
    if (!missing.empty()) {
        Log::Warning(std::string("No sound: ") + kLibraryFile + " has no " + missing);
        SDL_UnloadObject(library);
        return std::nullopt;
    }
    // The handle is dropped without unloading the library, because the function pointers are valid
    // only while it stays loaded.
    return mix;
}

ReadAhead<Opened>& Ahead() {
    static ReadAhead<Opened> ahead;
    return ahead;
}

constexpr const char* kAheadName = "SDL_mixer";

}  // namespace

void MixerLibrary::OpenAhead() {
    Ahead().Start(kAheadName, OpenLibrary);
}

const MixerLibrary* MixerLibrary::Get() {
    static const Opened opened = [] {
        // The outer optional says whether an early result exists, the inner one whether the
        // library opened. An early failure is therefore taken as final and not tried again here.
        std::optional<Opened> ahead = Ahead().Take(kAheadName);
        return ahead ? *ahead : OpenLibrary();
    }();
    // Points into the static above, so it stays valid between calls and the caller must not free
    // it.
    return opened ? &*opened : nullptr;
}

}  // namespace engine
