/*
 * Creates the long-lived objects a match leans on. BuildMatchServices looks at each service's
 * instance pointer and builds just those that are unset, so a later scene can call it again.
 * PreloadMatchServices forms its sound paths with the same helper and table, so it asks for the
 * same assets the build later loads. BuildFreePlay is separate: it makes a GameManager that is
 * already in play.
 */
#include "game/scenes/MatchServices.h"

#include <string>

#include "engine/audio/Sounds.h"
#include "engine/core/Engine.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/ObjectPool.h"
#include "game/match/GameManager.h"
#include "game/scenes/FighterTemplates.h"
#include "game/scenes/ItemTemplate.h"

namespace velkarn {

namespace {

// The view is copied into a string so that it can be joined: a name "Hit" would give "sounds/Hit".
std::string SoundAsset(std::string_view name) {
    return "sounds/" + std::string(name);
}

}  // namespace

void BuildMatchServices(engine::Engine& engine) {
    if (!EventDispatcher::Instance)
        engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    if (!ObjectPool::Instance) {
        // Filled in before it wakes: the pool makes its instances when it is created.
        auto& poolGo = engine.CreateObject("ObjectPool");
        poolGo.SetActive(false);
        auto& pool = poolGo.AddComponent<ObjectPool>();
        pool.hitEffectPf = FighterTemplates::HitEffect();
        pool.prefAmounts.push_back({pool.hitEffectPf, 8});
        pool.prefAmounts.push_back({FighterTemplates::Bullet(), 10});
        pool.prefAmounts.push_back({ItemTemplate::Pickup(), 12});
        poolGo.SetActive(true);
    }
    if (!AudioManager::instance) {
        auto& audio = engine.CreateObject("AudioManager").AddComponent<AudioManager>();
        // Walking the enum's name table, here and in the preload, means a new AudioType entry in
        // it is picked up by both.
        for (auto& [type, name] : EnumNames<AudioType>::table) {
            Sound sound;
            sound.audioType = type;
            sound.clip = engine::Sounds::Load(SoundAsset(name));
            sound.loop = type == AudioType::Background_1 || type == AudioType::Background_2 ||
                         type == AudioType::Background_3;
            // The three background tracks loop at 0.5; the other sounds do not loop and get 0.8.
            sound.volume = sound.loop ? 0.5f : 0.8f;
            audio.sounds.push_back(std::move(sound));
        }
    }
}

void PreloadMatchServices() {
    for (auto& [type, name] : EnumNames<AudioType>::table) {
        engine::Sounds::Preload(SoundAsset(name));
    }
    ItemTemplate::Preload();
}

GameManager& BuildFreePlay(engine::Engine& engine) {
    auto& gm = engine.CreateObject("GameManager").AddComponent<GameManager>();
    gm.fullCharacter = false;  // the scene's own fighters are the match
    gm.timeScale = 1.0f;
    gm.fakeDamage = false;
    // Set directly, so IsPlaying-style checks need no start event first.
    gm.gameState = GameState::Playing;
    gm.itemPf = ItemTemplate::Pickup();
    return gm;
}

}  // namespace velkarn
