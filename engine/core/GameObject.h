#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Engine;

// A node of the scene: name, tag, physics layer, active flag, transform and components.
// Made and destroyed only through the Engine.
class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Runs the enable or disable hooks of this object's components and its children's.
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool CompareTag(std::string_view t) const { return tag == t; }

    // Rises whenever any object gains or loses a component, changes parent or its place among
    // its siblings, or is destroyed. Something cached about the shape of a tree (which object
    // holds which component above which) stays true for as long as this number holds.
    static std::uint64_t structureRevision() {
        return structureRevision_.load(std::memory_order_relaxed);
    }

private:
    friend class Engine;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);
    void PropagateActive(bool nowActive);
    static void StructureChanged() { structureRevision_.fetch_add(1, std::memory_order_relaxed); }

    template <class T>
    static void CollectInChildren(const GameObject& go, bool includeInactive,
                                  std::vector<T*>& out) {
        if (!includeInactive && !go.activeInHierarchy()) return;
        for (auto& c : go.components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (Transform* child : go.transform_.children()) {
            CollectInChildren<T>(child->gameObject(), includeInactive, out);
        }
    }

    Engine& engine_;
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool surviveSceneChange_ = false;
    std::vector<std::unique_ptr<Component>> components_;

    static inline std::atomic<std::uint64_t> structureRevision_{0};
};

}  // namespace engine
