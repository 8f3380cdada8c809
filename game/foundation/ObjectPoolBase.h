#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace velkarn {

// One pre-creation order of the pool.
struct PrefAmount {
    engine::TemplatePtr pref;
    std::int32_t amount = 0;
};

// Instances handed out and handed back instead of made and destroyed each time. Lists are keyed
// by the template's instance id; an inactive instance is free, an active one is in use.
class ObjectPoolBase : public engine::Component {
public:
    std::vector<PrefAmount> prefAmounts;

    // Pre-creates `amount` inactive instances under the pool. Nothing when the template is empty
    // or already has a list. Answers the first new instance.
    engine::GameObject* CreateObjects(const engine::TemplatePtr& tpl, std::int32_t amount);
    // An active instance placed at `position` with `rotation`; grows the list by one (with an
    // error in the log) when every instance is in use. None only for an empty template.
    engine::GameObject* GetObject(const engine::TemplatePtr& tpl, engine::Vec2 position,
                                  float rotation = 0.0f);
    void ReleaseObject(engine::GameObject& object);
    void ReleaseAll();

    std::size_t ListSize(const engine::TemplatePtr& tpl) const;
    // Across every list: the instances that still exist, and those of them handed out.
    std::size_t ObjectCount() const;
    std::size_t InUseCount() const;

protected:
    std::map<std::int32_t, std::vector<engine::Ref<engine::GameObject>>> pools;

private:
    engine::GameObject& CreateInstance(const engine::Template& tpl, engine::Vec2 position,
                                       float rotation);
};

}  // namespace velkarn
