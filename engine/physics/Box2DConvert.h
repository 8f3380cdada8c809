#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Collider;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 ToVec2(const b2Vec2& v) {
    return {v.x, v.y};
}

// Every fixture we make carries its collider; fixtures made by others carry nothing.
inline Collider* ColliderOf(const b2Fixture* fixture) {
    // Box2D 2.4 offers the user data only through a non-const accessor.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
inline std::uintptr_t UserDataOf(const void* owner) {
    return reinterpret_cast<std::uintptr_t>(owner);
}

}  // namespace engine
