#pragma once

#include <any>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/foundation/EventCallback.h"
#include "game/foundation/EventID.h"

namespace velkarn {

// The game's event bus: synchronous delivery, in registration order, to every listener of an
// identifier. Lives for the whole process.
//
// Listeners belong to components of scenes that come and go and never unregister, so the bus
// skips a listener whose owning component has been destroyed and drops all such listeners after
// every scene load.
class EventDispatcher : public engine::Component {
public:
    static inline engine::Ref<EventDispatcher> Instance;

    void OnCreate() override;

    void RegisterListener(EventID eventID, EventCallback callback);
    void PostEvent(EventID eventID, engine::Component* sender, const std::any& param = {});
    void RemoveListener(EventID eventID, const EventCallback& callback);
    void RemoveRedundancies();
    void ClearAllListener();

    bool HasEntry(EventID eventID) const { return _listenersDict.contains(eventID); }
    std::size_t ListenerCount(EventID eventID) const;
    // Every registration of every identifier.
    std::size_t ListenerCount() const;

private:
    // Entries are shared so that a listener removed while it runs stays alive until it returns.
    using List = std::vector<std::shared_ptr<const EventCallback>>;
    // Shared so that a delivery keeps its list alive if a listener empties it meanwhile.
    std::map<EventID, std::shared_ptr<List>> _listenersDict;
};

// The forms through which the rest of the game reaches the bus; each does nothing at all while
// there is no dispatcher.
struct EventDispatcherExtension {
    static void RegisterListener(engine::Component* sender, EventID eventID,
                                 EventCallback callback);
    static void PostEvent(engine::Component* sender, EventID eventID, const std::any& param);
    static void PostEvent(engine::Component* sender, EventID eventID);
    static void RemoveListener(engine::Component* sender, EventID eventID,
                               const EventCallback& callback);
};

}  // namespace velkarn
