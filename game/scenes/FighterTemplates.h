#pragma once

#include <functional>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

namespace velkarn {

class Character;

// The fighter templates. Both carry the body (a capsule on the "Player" layer, tagged
// "Player"), the feet probe, the figure and its hat, the hit points and the floating health bar
// with name and flag; the AI's also has the front probe, whose flags land on a controller that
// is also a `FaceObstacles`, and its reach area marked with an `AttackCheck`. The controller
// (the component that derives from Character) is added by `addController`, so the player, the
// AI and the lab's scripted fighters share one body.
struct FighterTemplates {
    using AddController = std::function<Character&(engine::GameObject& root)>;

    static engine::TemplatePtr Player(AddController addController);
    static engine::TemplatePtr Enemy(AddController addController);
    // The burst a strike leaves behind, handed out by the object pool.
    static engine::TemplatePtr HitEffect();
    // The gun's shot, handed out by the object pool; one template for the whole process, so
    // the pool keeps one list of them.
    static engine::TemplatePtr Bullet();
};

}  // namespace velkarn
