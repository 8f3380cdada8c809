/*
 * Logs each shape the feet trigger enters or leaves; entering a kill zone also sends the fighter
 * in `entity` -10000 health, and with none set the contact is only logged.
 */
#include "game/fighters/GroundCheck.h"

#include <string>

#include "engine/core/Log.h"
#include "game/fighters/Character.h"
#include "game/fighters/FighterTuning.h"

namespace velkarn {

void GroundCheck::OnTriggerBegin(const engine::Contact& contact) {
    engine::Log::Info("feet touch " + contact.other->name);
    if (entity && Character::IsKillZone(*contact.other))
        entity->AddHp(false, kZone.feetInKillZone, true);
}

void GroundCheck::OnTriggerEnd(const engine::Contact& contact) {
    engine::Log::Info("feet leave " + contact.other->name);
}

}  // namespace velkarn
