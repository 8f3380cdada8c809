/*
 * Fills the pool from its orders at creation and routes releases to the instance.
 */
#include "game/foundation/ObjectPool.h"

#include "game/foundation/Singleton.h"

namespace velkarn {

void ObjectPool::OnCreate() {
    // A duplicate stops here, before creating instances under an object being destroyed.
    if (!ClaimProcessInstance(Instance, *this)) return;
    for (auto& order : prefAmounts) {
        if (order.pref) CreateObjects(order.pref, order.amount);
    }
}

void ObjectPool::Release(engine::GameObject& object) {
    if (Instance) {
        Instance->ReleaseObject(object);
    } else {
        object.SetActive(false);
    }
}

}  // namespace velkarn
