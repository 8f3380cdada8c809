#pragma once

#include "engine/core/Contact.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

// Base of every behaviour. Override only the hooks you need; the Engine calls them in the
// order its frame loop gives (Engine.cpp).
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return owner_->transform(); }
    Engine& engine() const { return owner_->engine(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

    template <class T>
    T* GetComponent() const {
        return owner_->GetComponent<T>();
    }

    // Runs the routine up to its first wait at once; later steps resume after frame ticks.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerBegin(const Contact&) {}
    virtual void OnTriggerStay(const Contact&) {}
    virtual void OnTriggerEnd(const Contact&) {}
    virtual void OnAppPause(bool paused) { (void)paused; }

    bool created() const { return created_; }
    bool started() const { return started_; }
    bool IsDestroying() const { return destroying_ || owner_->IsDestroying(); }

private:
    friend class Engine;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableHookRan_ = false;  // OnEnable ran more recently than OnDisable
    bool destroying_ = false;
};

}  // namespace engine
