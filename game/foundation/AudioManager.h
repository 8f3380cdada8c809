#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/foundation/AudioType.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace velkarn {

// One configured sound (scene data) and the playback channel made for it.
struct Sound {
    AudioType audioType = AudioType::Run;
    std::shared_ptr<const engine::AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    engine::Ref<engine::AudioSource> source;
};

// Plays every sound and music track; one instance for the whole process. In-match sounds are
// heard only while the match is being played (the jingles also after it), interface sounds in
// any screen; the saved "Sound" switch silences everything.
class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> instance;
    // The main menu's object, set by the menu; while it is active, match sounds stay quiet.
    static inline engine::Ref<engine::GameObject> menuObject;

    std::vector<Sound> sounds;
    bool inGame = false;

    void OnCreate() override;
    void OnEnable() override;

    void PlaySoundInGame(AudioType soundType);
    void PlaySoundUI(AudioType soundType);
    void PlayMusicMenu(bool _inGame, bool first);
    void StopMusic();
    void StopAll();

    // The callers' usual form: does nothing while there is no manager.
    static void PlayInGame(AudioType soundType) {
        if (instance) instance->PlaySoundInGame(soundType);
    }
    static void PlayUI(AudioType soundType) {
        if (instance) instance->PlaySoundUI(soundType);
    }

private:
    void Play(AudioType soundType);
    static bool SoundOn();
};

}  // namespace velkarn
