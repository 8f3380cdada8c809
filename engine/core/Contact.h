#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Collider;

// What a contact or trigger hook receives: the other side, and which of our shapes touched it.
// Valid for the length of the hook call only.
struct Contact {
    GameObject* other = nullptr;
    Collider* otherCollider = nullptr;
    Collider* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
};

}  // namespace engine
