#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct Lifetime {
    bool alive = true;
};

// Base of everything that can be destroyed while others still point at it.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return instanceId_; }
    bool IsAlive() const { return lifetime_->alive; }
    const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

    // Instance ids count up from 1 across objects, components and templates alike.
    static int NextInstanceId();

private:
    int instanceId_;
    std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
};

// A weak handle: reads as none once its object is destroyed. Keep one of these wherever a
// pointer to a scene object or component would outlive the current call.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(LifetimeOf(object)) {}
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(LifetimeOf(other.get())) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Two handles are equal when they name the same object, whether or not it still lives.
    bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }
    bool operator==(const T* other) const { return get() == other; }

    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    // Through Object, since a derived class may have a member of the same name.
    static std::shared_ptr<Lifetime> LifetimeOf(const T* object) {
        return object ? static_cast<const Object*>(object)->lifetime() : nullptr;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

// A callback that runs `method` on the object while it lives and does nothing afterwards, for
// handing to something (a button, a service, an animation) that may outlive the object.
template <class T, class... Args>
auto WhileAlive(T& object, void (T::*method)(Args...)) {
    return [ref = Ref<T>(object), method](Args... args) {
        if (T* alive = ref.get()) (alive->*method)(std::forward<Args>(args)...);
    };
}

}  // namespace engine
