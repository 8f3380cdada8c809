/*
 * Reuses instances by their active flag alone: there is no separate free list, so switching an
 * object off is what makes it available again. CreateObjects fills a list, GetObject takes the
 * first inactive entry or adds one, and ReleaseObject switches it off.
 */
#include "game/foundation/ObjectPoolBase.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace velkarn {

namespace {
// An entry whose object was destroyed with a scene while it was in use, or is about to be.
bool IsGone(const engine::Ref<engine::GameObject>& entry) {
    // The empty test must come first, because the second one dereferences the entry.
    return !entry || entry->IsDestroying();
}
}  // namespace

engine::GameObject& ObjectPoolBase::CreateInstance(const engine::Template& tpl,
                                                   engine::Vec2 position, float rotation) {
    return engine().Instantiate(tpl, position, rotation, &transform());
}

engine::GameObject* ObjectPoolBase::CreateObjects(const engine::TemplatePtr& tpl,
                                                  std::int32_t amount) {
    // An existing list is not topped up, even if GetObject created it.
    if (!tpl || pools.contains(tpl->GetInstanceID())) return nullptr;
    auto& list = pools[tpl->GetInstanceID()];
    for (std::int32_t i = 0; i < amount; ++i) {
        engine::GameObject& go = CreateInstance(*tpl, transform().position(), 0.0f);
        go.SetActive(false);
        list.emplace_back(go);
    }
    return list.empty() ? nullptr : list.front().get();
}

engine::GameObject* ObjectPoolBase::GetObject(const engine::TemplatePtr& tpl, engine::Vec2 position,
                                              float rotation) {
    if (!tpl) return nullptr;
    // A template that was never ordered gets an empty list here and grows on demand.
    auto& list = pools[tpl->GetInstanceID()];
    for (auto it = list.begin(); it != list.end();) {
        if (IsGone(*it)) {
            // Gone entries are dropped only as far as the scan reaches; those behind the first
            // free instance wait for a later call.
            it = list.erase(it);
            continue;
        }
        engine::GameObject& go = **it;
        if (!go.activeSelf()) {
            // Placed before it is switched on, so it becomes active already in position.
            go.transform().SetPosition(position);
            go.transform().SetRotation(rotation);
            go.SetActive(true);
            return &go;
        }
        ++it;
    }
    engine::Log::Error("Object pool ran out of free instances of " + tpl->name());
    engine::GameObject& go = CreateInstance(*tpl, position, rotation);
    // The extra instance joins the list for reuse: with five entries all active, the sixth request
    // leaves six.
    list.emplace_back(go);
    return &go;
}

void ObjectPoolBase::ReleaseObject(engine::GameObject& object) {
    // Brings the object back under the pool in case its user had attached it elsewhere.
    object.transform().SetParent(&transform());
    object.SetActive(false);
}

void ObjectPoolBase::ReleaseAll() {
    for (auto& [id, list] : pools) {
        // Gone entries must be removed before the loop below dereferences each one.
        std::erase_if(list, IsGone);
        for (auto& entry : list) ReleaseObject(*entry);
    }
}

std::size_t ObjectPoolBase::ListSize(const engine::TemplatePtr& tpl) const {
    auto it = tpl ? pools.find(tpl->GetInstanceID()) : pools.end();
    return it == pools.end() ? 0 : it->second.size();
}

std::size_t ObjectPoolBase::ObjectCount() const {
    std::size_t count = 0;
    for (const auto& [id, list] : pools) {
        // Empty references are left out, so this can be less than the sum of ListSize, which
        // counts every entry.
        count += static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](const auto& go) { return bool(go); }));
    }
    return count;
}

std::size_t ObjectPoolBase::InUseCount() const {
    std::size_t count = 0;
    for (const auto& [id, list] : pools) {
        count += static_cast<std::size_t>(std::count_if(
            list.begin(), list.end(), [](const auto& go) { return go && go->activeSelf(); }));
    }
    return count;
}

}  // namespace velkarn
