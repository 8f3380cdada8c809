/*
 * Plays sounds through an AudioManager on a silent audio system and checks which may start, which
 * are refused and how the music track changes. The fixture gives the manager one clip per
 * AudioType. Tests then steer it through two members: phase, which it reads through the MatchPhase
 * provider, and now, which the audio system reads as its clock. Results are read from the sources
 * themselves, through Playing and PlayingTrack.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/Prefs.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/Config.h"
#include "game/foundation/MatchPhase.h"

namespace velkarn {
namespace {

// Every sound a second long on the silent driver, whose clock the test moves by hand.
class AudioManagerTest : public ::testing::Test {
protected:
    // The provider holds a pointer to this fixture and is set through a static call, so it is
    // cleared before the fixture is gone.
    ~AudioManagerTest() override { MatchPhase::Provide(nullptr); }
    AudioManagerTest() {
        // A fresh store and a reset Config keep one test's sound switch and last track from
        // reaching the next.
        engine::Prefs::Use(std::make_unique<engine::MemoryPrefStore>());
        Config::Reset();
        engine.AddSystem<engine::AudioSystem>(
            engine::AudioSettings{.silent = true, .clock = [this] { return now; }});
        MatchPhase::Provide([this] { return phase; });
        auto& go = engine.CreateObject("AudioManager");
        manager = &go.AddComponent<AudioManager>();
        // 8000 samples at 8000 a second on one channel make the one second that the restart test
        // counts on.
        auto clip = std::make_shared<const engine::AudioClip>("tone", 8000, 1,
                                                              std::vector<float>(8000, 0.1f));
        for (auto& [type, name] : EnumNames<AudioType>::table) {
            // Only the three background tracks loop. An effect runs out by itself once the clock
            // has moved a second past its start.
            bool music = type == AudioType::Background_1 || type == AudioType::Background_2 ||
                         type == AudioType::Background_3;
            Sound sound;
            sound.audioType = type;
            sound.clip = clip;
            sound.loop = music;
            manager->sounds.push_back(sound);
        }
        // Channels are made when the manager is enabled, as the scene would.
        go.SetActive(false);
        // AddComponent ran while the sound list was still empty. Going off and on again enables
        // the manager a second time, now with the list filled.
        go.SetActive(true);
    }
    // False also for a type that is not in the list and for a sound that has no source yet.
    bool Playing(AudioType type) const {
        for (auto& s : manager->sounds) {
            if (s.audioType == type) return s.source && s.source->isPlaying();
        }
        return false;
    }
    // Gives 0 to 2 for Background_1 to Background_3, or -1 when no music plays. It counts up from
    // Background_1, so the three enum values must stay consecutive.
    int PlayingTrack() const {
        for (int i = 0; i < 3; ++i) {
            if (Playing(static_cast<AudioType>(static_cast<int>(AudioType::Background_1) + i)))
                return i;
        }
        return -1;
    }

    // Declared ahead of engine, so it is destroyed after it and the clock callback never outlives
    // the value it reads.
    double now = 0.0;
    engine::Engine engine;
    GameState phase = GameState::None;  // the match as audio sees it
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, MatchSoundsWaitForThePlayButJinglesDoNot) {
    manager->PlaySoundInGame(AudioType::Jump);  // still counting down
    EXPECT_FALSE(Playing(AudioType::Jump));
    phase = GameState::Playing;
    manager->PlaySoundInGame(AudioType::Jump);
    EXPECT_TRUE(Playing(AudioType::Jump));
    // After the match a jingle such as Win still starts, while Die, a match sound, is refused.
    phase = GameState::End;
    manager->PlaySoundInGame(AudioType::Win);
    manager->PlaySoundInGame(AudioType::Die);
    EXPECT_TRUE(Playing(AudioType::Win));
    EXPECT_FALSE(Playing(AudioType::Die));
    manager->PlaySoundUI(AudioType::NormalClick);
    EXPECT_TRUE(Playing(AudioType::NormalClick));
}

TEST_F(AudioManagerTest, ASoundStillPlayingIsNotRestarted) {
    phase = GameState::Playing;
    manager->PlaySoundInGame(AudioType::AttackNormal_1);
    now = 0.9;
    manager->PlaySoundInGame(AudioType::AttackNormal_1);  // would run to 1.9 if restarted
    // The run that began at 0 ended at 1.0, so silence here shows that the second call left it
    // alone.
    now = 1.1;
    EXPECT_FALSE(Playing(AudioType::AttackNormal_1));
}

TEST_F(AudioManagerTest, TheSoundSwitchSilencesEverythingAndSwitchingOnBringsANewTrack) {
    engine::Prefs::SetInt("Sound", 0);
    phase = GameState::Playing;
    manager->PlaySoundInGame(AudioType::Jump);
    manager->PlaySoundUI(AudioType::NormalClick);
    manager->PlayMusicMenu(false, false);
    EXPECT_FALSE(Playing(AudioType::Jump));
    EXPECT_FALSE(Playing(AudioType::NormalClick));
    EXPECT_EQ(PlayingTrack(), -1);

    engine::Prefs::SetInt("Sound", 1);
    // A free pick among three tracks would miss the last one two times in three. Over ten rounds
    // that luck shrinks to about 2 percent, so a repeat is very likely to show.
    for (int round = 0; round < 10; ++round) {
        // Read before the call, because PlayMusicMenu stores its new choice in Config::lastMusic.
        int last = Config::lastMusic;
        manager->StopMusic();
        manager->PlayMusicMenu(false, false);
        EXPECT_NE(PlayingTrack(), last);
        EXPECT_EQ(PlayingTrack(), Config::lastMusic);
    }
}

TEST_F(AudioManagerTest, MusicResumedInAMatchKeepsItsTrack) {
    manager->PlayMusicMenu(true, true);  // a match starts
    int track = PlayingTrack();
    ASSERT_NE(track, -1);
    manager->StopMusic();  // a rewarded advert
    EXPECT_EQ(PlayingTrack(), -1);
    // Repeated because a single resume could hit the same track by chance.
    for (int i = 0; i < 5; ++i) {
        manager->PlayMusicMenu(true, false);  // the advert ends
        EXPECT_EQ(PlayingTrack(), track);
        manager->StopMusic();
    }
    manager->PlayMusicMenu(true, true);  // the next match brings another
    EXPECT_NE(PlayingTrack(), track);
}

TEST_F(AudioManagerTest, StopMusicLeavesEffectsAndStopAllEndsEverything) {
    phase = GameState::Playing;
    manager->PlayMusicMenu(false, false);
    manager->PlaySoundInGame(AudioType::Run);
    manager->StopMusic();
    EXPECT_EQ(PlayingTrack(), -1);
    EXPECT_TRUE(Playing(AudioType::Run));
    manager->StopAll();
    EXPECT_FALSE(Playing(AudioType::Run));
}

TEST_F(AudioManagerTest, TheMenuKeepsMatchSoundsQuiet) {
    phase = GameState::Playing;
    auto& menu = engine.CreateObject("Menu");
    AudioManager::menuObject = &menu;
    manager->PlaySoundInGame(AudioType::Jump);
    EXPECT_FALSE(Playing(AudioType::Jump));
    menu.SetActive(false);
    manager->PlaySoundInGame(AudioType::Jump);
    EXPECT_TRUE(Playing(AudioType::Jump));
    // menuObject is static and would otherwise carry over into the next test.
    AudioManager::menuObject.reset();
}

TEST_F(AudioManagerTest, AManagerMetInALaterSceneRemovesItselfAndTheFirstPlaysOn) {
    engine::Ref<engine::GameObject> second = engine.CreateObject("AudioManager (2)");
    second->AddComponent<AudioManager>();
    // The extra manager is gone only after a tick. The Ref then reads as false, which a plain
    // reference could not show.
    engine.Tick(0.016f);
    EXPECT_FALSE(second);
    EXPECT_EQ(AudioManager::instance.get(), manager);
    phase = GameState::Playing;
    AudioManager::PlayInGame(AudioType::Jump);
    EXPECT_TRUE(Playing(AudioType::Jump));
}

}  // namespace
}  // namespace velkarn
