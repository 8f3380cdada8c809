#pragma once

#include <any>
#include <array>
#include <cstring>
#include <functional>

#include "engine/core/Component.h"

namespace velkarn {

// A listener of the event bus: a callable taking the sending component and one payload (either
// may be empty), plus what it takes to tell two registrations apart and to notice that the
// component owning it has been destroyed.
class EventCallback {
public:
    using Fn = std::function<void(engine::Component* sender, const std::any& param)>;

    // A component's handler method; two callbacks made from the same object and method are
    // equal, so the method can be removed as it was registered.
    template <class T>
    static EventCallback Of(T* owner, void (T::*method)(engine::Component*, const std::any&)) {
        EventCallback cb;
        cb.fn_ = [owner, method](engine::Component* sender, const std::any& param) {
            (owner->*method)(sender, param);
        };
        cb.owner_ = owner;
        cb.hasOwner_ = true;
        cb.target_ = owner;
        static_assert(sizeof(method) <= sizeof(cb.method_));
        std::memcpy(cb.method_.data(), &method, sizeof(method));
        return cb;
    }

    // Any callable, owned by a component (or by nobody when `owner` is null). Copies of the
    // result are equal to each other and to nothing else.
    static EventCallback Bind(engine::Component* owner, Fn fn);

    void operator()(engine::Component* sender, const std::any& param) const { fn_(sender, param); }
    bool operator==(const EventCallback& other) const {
        return target_ == other.target_ && method_ == other.method_;
    }

    // Empty, or its owning component no longer exists.
    bool IsRedundant() const { return !fn_ || (hasOwner_ && !owner_); }

private:
    Fn fn_;
    engine::Ref<engine::Component> owner_;
    bool hasOwner_ = false;
    const void* target_ = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

}  // namespace velkarn
