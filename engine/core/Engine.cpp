/*
 * Owns the game objects, systems and timed routines, and drives them frame by frame. A component
 * enters at RegisterComponent, is created once its object is active and any build around it is
 * done, is started by StartNewComponents, and is then reached through ForEachLiveComponent.
 * Destroy only marks and queues; the memory goes in DestroyPending, after the frame's walks. The
 * live, unstarted and type-match lists are refreshed only when a flag or the structure revision
 * says so, so code that adds, removes or switches on something must raise the right one.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The engine made last. Each one keeps its predecessor in previous_ and puts it back when it ends,
// so nested engines must end in reverse order.
Engine* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 8;
}  // namespace

Engine::Engine() : previous_(g_current) {
    g_current = this;
}

Engine::~Engine() {
    // Objects go first, so that their disable and destroy hooks still find the systems. All of
    // them are marked before any hook runs: none is a survivor to be told about the others.
    for (auto& go : objects_) go->destroying_ = true;
    // A copy, because DestroyNow erases from roots_.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* root : roots) DestroyNow(*root);
    routines_.clear();
    systems_.clear();
    // Last, so that hooks and systems that call Get while being torn down still find this engine.
    g_current = previous_;
}

Engine& Engine::Get() {
    assert(g_current && "no Engine exists");
    return *g_current;
}

bool Engine::Exists() {
    return g_current != nullptr;
}

Engine::BuildScope::~BuildScope() {
    // Only the outermost scope creates what was queued; inner ones just lower the depth.
    if (--e_.buildDepth_ == 0) e_.FlushPendingCreation();
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& go = *objects_.back();
    // An object begins as a root; RootChanged takes it off the list when it has a parent.
    roots_.push_back(&go);
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject& Engine::Instantiate(const Template& tpl, Vec2 position, float rotation,
                                Transform* parent) {
    // Entries from here on belong to this tree; earlier ones are an enclosing build's and stay
    // queued for it.
    const std::size_t firstOfTree = pendingCreation_.size();
    // While the depth is above zero RegisterComponent queues components, so no OnCreate sees a
    // half-built tree.
    ++buildDepth_;
    GameObject& go = CreateObject(tpl.name(), parent);
    go.transform().SetPosition(position);
    go.transform().SetRotation(rotation);
    tpl.Build(go);
    --buildDepth_;
    // The new tree is created when Instantiate returns, even inside a scene build, so that the
    // caller can use it at once; the scene's own components still wait for the whole scene.
    for (std::size_t i = firstOfTree; i < pendingCreation_.size(); ++i) {
        RunCreation(*pendingCreation_[i]);
    }
    pendingCreation_.resize(firstOfTree);
    return go;
}

void Engine::Destroy(GameObject& object) {
    if (object.destroying_) return;
    // Marked at once so that queries and contacts skip the tree for the rest of the frame.
    MarkDestroying(object);
    pendingDestroy_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    pendingComponentDestroy_.push_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (root != &object) {
        Log::Warning("DontDestroyOnLoad works on whole trees; marking the root of " + object.name);
    }
    // DestroySceneObjects reads this flag on roots only.
    root->surviveSceneChange_ = true;
}

// Gives the first match in order of creation; inactive objects and those marked for destruction
// are passed over.
GameObject* Engine::Find(std::string_view name) const {
    for (auto& go : objects_) {
        if (go->name == name && !go->destroying_ && go->activeInHierarchy()) return go.get();
    }
    return nullptr;
}

// Keeps roots_ equal to the parentless objects; looking first prevents duplicates when nothing
// really changed.
void Engine::RootChanged(GameObject& object) {
    auto it = std::find(roots_.begin(), roots_.end(), &object);
    bool isRoot = object.transform().parent() == nullptr;
    if (isRoot && it == roots_.end()) roots_.push_back(&object);
    if (!isRoot && it != roots_.end()) roots_.erase(it);
}

// ---------------------------------------------------------------------------------------------
// Component lifecycle

const std::vector<Engine::TypeMatch>& Engine::MatchesOf(std::type_index type,
                                                        void* (*cast)(Component*)) const {
    TypeMatches& kept = typeMatches_[type];
    const std::uint64_t structure = GameObject::structureRevision();
    // The list for a type is rebuilt only after the structure has changed. It keeps the cast
    // pointer beside the component, and callers get a reference to it, so a later call may rewrite
    // what they hold.
    if (kept.structure != structure) {
        kept.matches.clear();
        for (Component* c : components_) {
            if (void* t = cast(c)) kept.matches.push_back({c, t});
        }
        kept.structure = structure;
    }
    return kept.matches;
}

void Engine::RegisterComponent(Component& component) {
    components_.push_back(&component);
    unstarted_.push_back({&component});
    registered_ = true;
    if (buildDepth_ > 0) {
        pendingCreation_.push_back(&component);
    } else if (component.owner_->activeInHierarchy()) {
        // On an inactive object the component stays uncreated until ObjectActivated.
        RunCreation(component);
    }
}

void Engine::RunCreation(Component& c) {
    // Several paths lead here for the same component; created_ lets OnCreate run once.
    if (c.created_ || !c.owner_->activeInHierarchy()) return;
    c.created_ = true;
    switchedOn_ = true;
    c.OnCreate();
    // Asked again after OnCreate, which may have disabled the component, switched its object off
    // or already brought OnEnable about.
    if (c.enabled_ && !c.enableHookRan_ && c.owner_->activeInHierarchy()) {
        c.enableHookRan_ = true;
        c.OnEnable();
    }
}

void Engine::FlushPendingCreation() {
    // Hooks may build more objects; those join the queue and run in turn.
    for (std::size_t i = 0; i < pendingCreation_.size(); ++i) RunCreation(*pendingCreation_[i]);
    pendingCreation_.clear();
}

void Engine::ObjectActivated(GameObject& object, bool nowActive) {
    if (nowActive) switchedOn_ = true;
    auto& comps = object.components_;
    // By index, with the size read anew each time: a hook may add components to this object.
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (nowActive) {
            if (!c.created_) {
                if (buildDepth_ == 0) RunCreation(c);
            } else if (c.enabled_ && !c.enableHookRan_) {
                c.enableHookRan_ = true;
                c.OnEnable();
            }
        } else {
            if (c.enableHookRan_) {
                c.enableHookRan_ = false;
                c.OnDisable();
            }
            // Switching an object off ends its routines for good, and switching it on again does
            // not resume them. Disabling just the component leaves them running.
            StopRoutinesOf(c);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Timed routines

RoutineHandle Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (!owner.isActiveAndEnabled() || owner.IsDestroying()) {
        Log::Error("A routine cannot start on the inactive object " + owner.gameObject().name);
        // Release handed the coroutine over, so refusing it means destroying it here.
        handle.destroy();
        return {};
    }
    // The frame number stored here makes the first wait last until the next frame at least.
    routines_.push_back(
        {handle, &owner, owner.lifetime(), std::make_shared<bool>(false), time_.frameCount});
    RoutineSlot& slot = routines_.back();
    RoutineHandle result(slot.stopped);
    // While this is set DropFinishedRoutines leaves the coroutine alone, even if it stops itself:
    // destroying one that is executing is undefined.
    slot.running = true;
    handle.resume();
    slot.running = false;
    if (handle.done()) *slot.stopped = true;
    return result;
}

void Engine::StopRoutinesOf(const Component& owner) {
    for (RoutineSlot& slot : routines_) {
        // Only marks it, as the caller may be this very routine; DropFinishedRoutines destroys it
        // later.
        if (slot.owner == &owner) *slot.stopped = true;
    }
}

namespace {
// The routine that is really waiting: the innermost of a chain of awaited routines.
Routine::Handle Innermost(Routine::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

// Resumes the innermost routine of the chain and, as each awaited routine ends, the one that
// awaited it, until one of them waits again or the outermost ends.
void ResumeChain(Routine::Handle outer) {
    Routine::Handle h = Innermost(outer);
    h.resume();
    // If A awaits B and B awaits C, C is resumed first; when it ends B goes on, and A only once B
    // has ended. The outermost is not destroyed here but left to DropFinishedRoutines.
    while (h.done() && h != outer) {
        Routine::Handle parent = outer;
        while (parent.promise().child != h) parent = parent.promise().child;
        // Unlinked before it is destroyed, so that Innermost cannot follow a dangling handle.
        parent.promise().child = {};
        h.destroy();
        h = parent;
        h.resume();
    }
}
}  // namespace

bool Engine::WaitIsOver(const RoutineSlot& slot) const {
    // Even a wait of zero seconds lasts until the next frame.
    if (time_.frameCount <= slot.suspendedOnFrame) return false;
    auto& p = Innermost(slot.handle).promise();
    // Time is a sum of rounded steps; one that ends a hair short of the goal should not cost
    // another frame.
    constexpr double kEpsilon = 1e-6;
    switch (p.wait) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::Frame:
            return true;
        case Routine::WaitKind::GameTime:
            // This time grows by the scaled delta, so at timeScale 0 the wait stands still while a
            // RealTime one goes on.
            return time_.time + kEpsilon >= p.until;
        case Routine::WaitKind::RealTime:
            return time_.unscaledTime + kEpsilon >= p.until;
        case Routine::WaitKind::Condition:
            return !p.condition || p.condition();
        case Routine::WaitKind::Child:
            return false;  // the child's own wait decides
    }
    return true;
}

void Engine::ResumeRoutines() {
    // Routines started while we walk are appended and wait for a later frame.
    for (RoutineSlot& slot : routines_) {
        if (*slot.stopped) continue;
        // The owner may already be freed, so its separate life record is asked, not the pointer.
        if (!slot.ownerLife->alive) {
            *slot.stopped = true;
            continue;
        }
        if (!WaitIsOver(slot)) continue;
        // Set before resuming, so that whatever the routine waits for next is counted from this
        // frame.
        slot.suspendedOnFrame = time_.frameCount;
        slot.running = true;
        ResumeChain(slot.handle);
        slot.running = false;
        if (slot.handle.done()) *slot.stopped = true;
    }
    DropFinishedRoutines();
}

void Engine::DropFinishedRoutines() {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (*it->stopped && !it->running) {
            it->handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The frame

template <class Hook>
void Engine::ForEachLiveComponent(Hook hook) {
    // Rebuilt in order of registration, and only after a component has started or been removed.
    if (std::exchange(liveChanged_, false)) {
        live_.clear();
        for (Component* c : components_) {
            if (c->started_) live_.push_back(c);
        }
    }
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        // Components destroyed by an earlier hook are still in memory until DestroyPending, so
        // they can be read and skipped.
        if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        hook(*c);
    }
}

void Engine::StartNewComponents() {
    // Those made during these hooks start next frame, as they would have in a walk of all.
    const bool lookAtWaiting = std::exchange(switchedOn_, false);
    // Otherwise every one left is waiting: most frames have nothing to look at.
    if (!std::exchange(registered_, false) && !lookAtWaiting) return;
    const std::size_t count = unstarted_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A hook that switches something on has the waiting ones after it looked at at once.
        if (unstarted_[i].waiting && !lookAtWaiting && !switchedOn_) continue;
        Component* c = unstarted_[i].component;
        if (c->started_ || !c->created_ || c->IsDestroying() || !c->isActiveAndEnabled()) {
            // It stays in the list, but is not looked at again until something is switched on.
            unstarted_[i].waiting = true;
            continue;
        }
        c->started_ = true;
        liveChanged_ = true;
        unstarted_[i].started = true;  // the hook may make more, which moves the list
        c->OnStart();
    }
    std::erase_if(unstarted_, [](const Unstarted& u) { return u.started; });
}

void Engine::RunPhysicsSteps() {
    const double step = time_.fixedDeltaTime;
    time_.physicsAccumulator += time_.deltaTime;
    int steps = 0;
    // With a step of 0.02 and a frame of 0.05, two steps run and 0.01 is carried to the next
    // frame. The small tolerance keeps rounding from putting off a step that is due.
    while (time_.physicsAccumulator + 1e-9 >= step && steps < kMaxPhysicsStepsPerFrame) {
        time_.physicsAccumulator -= step;
        ++steps;
        ForEachLiveComponent([](Component& c) { c.OnPhysicsStep(); });
        for (auto& s : systems_) s->OnPhysicsStep(time_.fixedDeltaTime);
    }
    // A long stall is not made up for later.
    if (steps == kMaxPhysicsStepsPerFrame) time_.physicsAccumulator = 0.0;
}

// The frame order lives here and nowhere else:
// input, first-frame hooks, physics steps (each with its contacts), frame ticks, timed routines
// and tweens, late frame, animation, draw, end-of-frame destroys and scene switch.
void Engine::Tick(float realDeltaSeconds) {
    // A negative delta counts as 0 and a long stall as maximumDeltaTime, so the game falls behind
    // real time rather than leaping ahead.
    time_.unscaledDeltaTime = std::clamp(realDeltaSeconds, 0.0f, time_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;
    // Raised before the routines are looked at, since WaitIsOver compares against it.
    ++time_.frameCount;
    inFrame_ = true;

    for (auto& s : systems_) s->OnInput();
    StartNewComponents();
    RunPhysicsSteps();
    ForEachLiveComponent([](Component& c) { c.OnFrame(); });
    ResumeRoutines();
    for (auto& s : systems_) s->OnAfterRoutines(time_.deltaTime);
    ForEachLiveComponent([](Component& c) { c.OnLateFrame(); });
    for (auto& s : systems_) s->OnAnimate(time_.deltaTime);
    for (auto& s : systems_) s->OnDraw();
    DestroyPending();
    inFrame_ = false;
    // Comes when no walk over components or routines is under way.
    scenes_.ApplyPendingLoad();
}

void Engine::SendAppPause(bool paused) {
    for (auto& s : systems_) s->OnAppPause(paused);
    ForEachLiveComponent([paused](Component& c) { c.OnAppPause(paused); });
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::DestroyPending() {
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Taken out of the queue first: hooks may queue more while this batch is handled, and
        // those go in the next round.
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* c : components) {
            GameObject& owner = *c->owner_;
            if (owner.destroying_) continue;  // goes with its object below
            if (c->enableHookRan_) {
                c->enableHookRan_ = false;
                c->OnDisable();
            }
            StopRoutinesOf(*c);
            if (c->created_) c->OnDestroy();
            // Routine frames may refer to the component, so they go before it does.
            DropFinishedRoutines();
            // The lists that hold the bare pointer let go of it before the owner's own list frees
            // the component.
            std::erase(components_, c);
            liveChanged_ = true;
            std::erase_if(unstarted_, [c](const Unstarted& u) { return u.component == c; });
            std::erase(pendingCreation_, c);
            std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
            GameObject::StructureChanged();
        }
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        // A Ref turns empty when its object is freed, so one that has already gone with another
        // tree is passed over.
        std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
        for (auto& ref : refs) {
            if (ref) DestroyNow(*ref);
        }
    }
}

// Marks the tree without recursion and returns it parents first. Children are pushed in reverse so
// that the first is popped first: A with children B and C, and D under B, gives A, B, D, C.
std::vector<GameObject*> Engine::MarkDestroying(GameObject& object) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->destroying_ = true;
        tree.push_back(go);
        auto& kids = go->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            stack.push_back(&(*it)->gameObject());
    }
    return tree;
}

void Engine::DestroyNow(GameObject& object) {
    // Marks again, because the engine's destructor and DestroySceneObjects come here without going
    // through Destroy.
    const std::vector<GameObject*> tree = MarkDestroying(object);
    // The whole tree is disabled before any OnDestroy runs, and nothing is freed until both passes
    // are over, so hooks can still reach their neighbours.
    for (GameObject* go : tree) {
        for (auto& c : go->components_) {
            if (c->enableHookRan_) {
                c->enableHookRan_ = false;
                c->OnDisable();
            }
            StopRoutinesOf(*c);
        }
    }
    for (GameObject* go : tree) {
        for (auto& c : go->components_) {
            if (c->created_) c->OnDestroy();
        }
    }
    DropFinishedRoutines();

    // Only the top needs unhooking; the links below it go with the tree.
    if (Transform* parent = object.transform().parent()) {
        std::erase(parent->children_, &object.transform());
    }
    std::erase(roots_, &object);
    // Sets allow one sweep over each list instead of a search for every dead component.
    std::unordered_set<const Component*> deadComponents;
    std::unordered_set<const GameObject*> deadObjects(tree.begin(), tree.end());
    for (GameObject* go : tree) {
        for (auto& c : go->components_) deadComponents.insert(c.get());
    }
    std::erase_if(components_, [&](Component* c) { return deadComponents.contains(c); });
    liveChanged_ = true;
    std::erase_if(unstarted_,
                  [&](const Unstarted& u) { return deadComponents.contains(u.component); });
    std::erase_if(pendingCreation_, [&](Component* c) { return deadComponents.contains(c); });
    std::erase_if(pendingComponentDestroy_,
                  [&](Component* c) { return deadComponents.contains(c); });
    std::erase_if(pendingDestroy_, [&](GameObject* g) { return deadObjects.contains(g); });
    std::erase_if(roots_, [&](GameObject* g) { return deadObjects.contains(g); });
    // This frees the objects, so it follows the sweeps that still read from them; the set compares
    // addresses only.
    std::erase_if(objects_, [&](auto& g) { return deadObjects.contains(g.get()); });
    GameObject::StructureChanged();
}

void Engine::DestroySceneObjects() {
    std::vector<Ref<GameObject>> doomed;
    // Collected before anything is destroyed, because DestroyNow erases from roots_.
    for (GameObject* root : roots_) {
        if (!root->surviveSceneChange_) doomed.emplace_back(root);
    }
    for (auto& ref : doomed) {
        if (ref) DestroyNow(*ref);
    }
}

}  // namespace engine
