/*
 * Numbers objects from 1 and clears the shared Lifetime flag on destruction, so Refs read null.
 */
#include "engine/core/Ref.h"

namespace engine {

Object::Object() : instanceId_(NextInstanceId()) {}

Object::~Object() {
    lifetime_->alive = false;
}

int Object::NextInstanceId() {
    static int next = 1;
    return next++;
}

}  // namespace engine
