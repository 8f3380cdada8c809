#pragma once

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/core/System.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine {

// Owns the scene graph, the systems and the frame loop. One Engine is current at a time
// (tests make their own); Engine::Get() reaches it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // --- Objects ---
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& tpl, Vec2 position = {}, float rotation = 0.0f,
                            Transform* parent = nullptr);
    // Deferred to the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Find(std::string_view name) const;  // an active object by name
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (const TypeMatch& m :
             MatchesOf(typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); })) {
            const Component* c = m.component;
            if (c->IsDestroying() || !c->created_ || !c->isActiveAndEnabled()) continue;
            out.push_back(static_cast<T*>(m.asType));
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType() const {
        auto all = FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

    // --- Systems ---
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    // --- Frame loop ---
    // Runs one whole frame that took realDeltaSeconds of wall time.
    void Tick(float realDeltaSeconds);
    void SendAppPause(bool paused);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Inside Tick: a frame is being run.
    bool inFrame() const { return inFrame_; }

    SceneManager& scenes() { return scenes_; }
    TimeState& time() { return time_; }

    // While a build runs, creation hooks wait until the whole tree exists.
    class BuildScope {
    public:
        explicit BuildScope(Engine& e) : e_(e) { ++e_.buildDepth_; }
        ~BuildScope();

    private:
        Engine& e_;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    struct RoutineSlot {
        Routine::Handle handle;
        Component* owner;
        std::shared_ptr<Lifetime> ownerLife;
        std::shared_ptr<bool> stopped;
        long suspendedOnFrame;
        bool running = false;
    };

    void RegisterComponent(Component& component);
    void RunCreation(Component& component);
    void FlushPendingCreation();
    void ObjectActivated(GameObject& object, bool nowActive);
    void RootChanged(GameObject& object);

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutinesOf(const Component& owner);
    void ResumeRoutines();
    bool WaitIsOver(const RoutineSlot& slot) const;
    void DropFinishedRoutines();

    void StartNewComponents();
    void RunPhysicsSteps();
    template <class Hook>
    void ForEachLiveComponent(Hook hook);

    // Marks the object and everything below it as being destroyed; gives the tree back with
    // each parent before its children, in child order.
    static std::vector<GameObject*> MarkDestroying(GameObject& object);
    void DestroyPending();
    void DestroyNow(GameObject& object);
    void DestroySceneObjects();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;
    // The started ones, in the same order: the frame's walks read only these, so the many
    // that never start in a scene cost them nothing. Made again after a start or a destroy.
    std::vector<Component*> live_;
    bool liveChanged_ = false;
    // Those not started yet, in the order they were made: a frame looks only at these for
    // components to start, not at the whole scene. One that could not start (not made yet,
    // switched off, or under an inactive object) waits without being looked at until
    // something is switched on: a scene holds hundreds of such (hidden panels, pooled
    // objects), and reading each every frame costs a cache miss apiece.
    struct Unstarted {
        Component* component;
        bool waiting = false;
        bool started = false;
    };
    std::vector<Unstarted> unstarted_;
    bool switchedOn_ = false;  // something was made, enabled or activated since the last look
    bool registered_ = false;  // a component was added since the last look

    // Which components are of a type, worked out again only when the scene's shape changed
    // (the casts cost more than the rest of a frame's searches); activity is checked live.
    struct TypeMatch {
        Component* component;
        void* asType;  // the component cast to the type
    };
    struct TypeMatches {
        std::uint64_t structure = ~std::uint64_t{0};
        std::vector<TypeMatch> matches;
    };
    const std::vector<TypeMatch>& MatchesOf(std::type_index type, void* (*cast)(Component*)) const;
    mutable std::unordered_map<std::type_index, TypeMatches> typeMatches_;
    std::vector<Component*> pendingCreation_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::list<RoutineSlot> routines_;
    std::vector<std::unique_ptr<System>> systems_;
    SceneManager scenes_{*this};
    TimeState time_;
    int buildDepth_ = 0;
    bool quitRequested_ = false;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
