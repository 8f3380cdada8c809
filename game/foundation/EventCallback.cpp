#include "game/foundation/EventCallback.h"

#include <memory>

namespace velkarn {

EventCallback EventCallback::Bind(engine::Component* owner, Fn fn) {
    EventCallback cb;
    cb.owner_ = owner;
    cb.hasOwner_ = owner != nullptr;
    // A fresh allocation gives each binding an identity of its own that copies share.
    auto identity = std::make_shared<char>();
    cb.target_ = identity.get();
    if (fn) {
        cb.fn_ = [identity, fn = std::move(fn)](engine::Component* sender, const std::any& param) {
            fn(sender, param);
        };
    }
    return cb;
}

}  // namespace velkarn
