#pragma once

#include "game/foundation/ObjectPoolBase.h"

namespace velkarn {

// The one pool of the game; lives for the whole process and carries the hit-effect template.
class ObjectPool : public ObjectPoolBase {
public:
    static inline engine::Ref<ObjectPool> Instance;

    engine::TemplatePtr hitEffectPf;

    void OnCreate() override;

    // Gives a pooled object back; in a scene without the pool it is only switched off.
    static void Release(engine::GameObject& object);
};

}  // namespace velkarn
