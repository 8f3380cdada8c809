/*
 * Sorts what an AI fighter's front trigger touches by tag into obstacle flags, which stay raised
 * until Enemy::Move acts on them and clears them.
 */
#include "game/fighters/ColliderCheck.h"

#include "engine/core/Log.h"
#include "game/fighters/Character.h"
#include "game/fighters/FaceObstacles.h"

namespace velkarn {

void ColliderCheck::OnTriggerBegin(const engine::Contact& contact) {
    engine::Log::Info("front probe meets " + contact.other->name);
    // The cast also gives null for an unset entity, so the return below covers the later
    // dereference.
    auto* flags = dynamic_cast<FaceObstacles*>(entity.get());
    if (!flags) return;
    const engine::GameObject& other = *contact.other;
    if (other.CompareTag("Ground")) {
        flags->hasObtaclesAtFace = true;
    } else if (other.CompareTag("Hole")) {
        // Already in the air: the jump under way carries the fighter over.
        if (entity->characterState != CharacterState::OnJumping) flags->hasJumpAtFace = true;
    } else if (other.CompareTag("Wall")) {
        // Enemy::Move tests this flag first, so a wall outranks any jump.
        flags->hasWallAtFace = true;
    }
}

}  // namespace velkarn
