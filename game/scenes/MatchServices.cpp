#include "game/scenes/MatchServices.h"

#include <string>

#include "engine/audio/Sounds.h"
#include "engine/core/Engine.h"
#include "game/foundation/AudioManager.h"
#include "game/foundation/EventDispatcher.h"
#include "game/foundation/ObjectPool.h"
#include "game/scenes/FighterTemplates.h"

namespace velkarn {

void BuildMatchServices(engine::Engine& engine) {
    if (!EventDispatcher::Instance)
        engine.CreateObject("EventDispatcher").AddComponent<EventDispatcher>();
    if (!ObjectPool::Instance) {
        auto& pool = engine.CreateObject("ObjectPool").AddComponent<ObjectPool>();
        pool.hitEffectPf = FighterTemplates::HitEffect();
        pool.prefAmounts.push_back({pool.hitEffectPf, 8});
    }
    if (!AudioManager::instance) {
        auto& audio = engine.CreateObject("AudioManager").AddComponent<AudioManager>();
        for (auto& [type, name] : EnumNames<AudioType>::table) {
            Sound sound;
            sound.audioType = type;
            sound.clip = engine::Sounds::Load("sounds/" + std::string(name));
            sound.loop = type == AudioType::Background_1 || type == AudioType::Background_2 ||
                         type == AudioType::Background_3;
            sound.volume = sound.loop ? 0.5f : 0.8f;
            audio.sounds.push_back(std::move(sound));
        }
    }
}

}  // namespace velkarn
