/*
 * Gives each configured sound its own playback channel when the component is enabled, and later
 * finds the one to play by searching the list for its type. Match sounds, interface sounds and
 * music pass different gates first, then all end in `Play`. The last track's index is kept in
 * `Config`, so it outlasts this component.
 */
#include "game/foundation/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/Config.h"
#include "game/foundation/MatchPhase.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/StringDefine.h"

namespace velkarn {

void AudioManager::OnCreate() {
    ClaimProcessInstance(instance, *this);
}

void AudioManager::OnEnable() {
    for (Sound& sound : sounds) {
        auto& source = gameObject().AddComponent<engine::AudioSource>();
        source.SetVolume(sound.volume);
        source.SetLoop(sound.loop);
        source.SetPitch(sound.pitch);
        source.SetClip(sound.clip);
        sound.source = &source;
    }
}

bool AudioManager::SoundOn() {
    return engine::Prefs::GetInt(StringDefine::Sound, 1) == 1;
}

void AudioManager::Play(AudioType soundType) {
    for (Sound& sound : sounds) {
        if (sound.audioType != soundType) continue;
        // A sound still playing is neither restarted nor layered.
        if (sound.source && !sound.source->isPlaying()) sound.source->Play();
        // The first entry of a type ends the search, so a second one with the same type is never
        // played.
        return;
    }
}

void AudioManager::PlaySoundInGame(AudioType soundType) {
    if (menuObject && menuObject->activeInHierarchy()) return;
    if (!SoundOn()) return;
    bool jingle = soundType == AudioType::Win || soundType == AudioType::Lose;
    bool playing = MatchPhase::Current() == GameState::Playing;
    if (!jingle && !playing) return;
    Play(soundType);
}

void AudioManager::PlaySoundUI(AudioType soundType) {
    if (SoundOn()) Play(soundType);
}

void AudioManager::PlayMusicMenu(bool _inGame, bool first) {
    if (!SoundOn()) return;
    // A new start brings a different track; resuming within a match keeps the last one.
    int index = engine::Random::Range(0, 3);
    // Reads `inGame` as the previous call left it, before it is overwritten below. With it false
    // and track 1 played last, the draw repeats until it gives 0 or 2.
    if (!inGame || first) {
        while (index == Config::lastMusic) index = engine::Random::Range(0, 3);
    } else {
        index = Config::lastMusic;
    }
    inGame = _inGame;
    Config::lastMusic = index;
    static constexpr AudioType kTracks[] = {AudioType::Background_1, AudioType::Background_2,
                                            AudioType::Background_3};
    // Resuming before a track was ever chosen leaves the index at -1, which plays nothing.
    if (index >= 0 && index < 3) Play(kTracks[index]);
}

void AudioManager::StopMusic() {
    for (Sound& sound : sounds) {
        // Music is told apart by its loop flag alone, so a looping effect stops here too.
        if (sound.loop && sound.source) sound.source->Stop();
    }
}

void AudioManager::StopAll() {
    for (Sound& sound : sounds) {
        if (sound.source) sound.source->Stop();
    }
}

}  // namespace velkarn
