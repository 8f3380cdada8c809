/*
 * Switches scene objects on and off and attaches components to them. An object is active only when
 * it and every ancestor are switched on, so a new flag or parent compares that answer before and
 * after, and only a difference travels down the tree.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name_)
    : name(std::move(name_)), engine_(engine) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (!t->gameObject().activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    // Under an inactive parent both answers are false, so the flag changes but nothing is
    // propagated.
    if (was != now) PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    engine_.ObjectActivated(*this, nowActive);
    // Copy: a hook may re-parent children while we walk them.
    auto children = transform_.children();
    for (Transform* child : children) {
        // A child switched off itself was inactive before and stays so, as does its subtree.
        if (child->gameObject().activeSelf_) child->gameObject().PropagateActive(nowActive);
    }
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    engine_.RootChanged(*this);
    bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) PropagateActive(now);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    StructureChanged();
    engine_.RegisterComponent(c);
}

}  // namespace engine
