/*
 * Keeps one shared list of listeners per event identifier and calls them directly from PostEvent.
 * Removing the last listener of an identifier, singly or in the sweep after a scene load, also
 * drops its map entry, so HasEntry means at least one registration remains. The extension
 * functions forward to the current instance.
 */
#include "game/foundation/EventDispatcher.h"

#include <algorithm>

#include "game/foundation/Singleton.h"

namespace velkarn {

void EventDispatcher::OnCreate() {
    // A duplicate leaves here, so only the instance that won the claim subscribes to scene loads.
    if (!ClaimProcessInstance(Instance, *this)) return;
    // The handler holds a Ref, not a raw pointer, so it can test whether the dispatcher still
    // exists when a scene loads.
    engine::Ref<EventDispatcher> self = this;
    engine().scenes().OnSceneLoaded([self](const std::string&) {
        if (self) self->RemoveRedundancies();
    });
}

void EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
    // A new identifier gets a null pointer from operator[], which the next line replaces with a
    // real list.
    auto& list = _listenersDict[eventID];
    if (!list) list = std::make_shared<List>();
    list->push_back(std::make_shared<const EventCallback>(std::move(callback)));
}

void EventDispatcher::PostEvent(EventID eventID, engine::Component* sender, const std::any& param) {
    auto it = _listenersDict.find(eventID);
    if (it == _listenersDict.end()) return;
    std::shared_ptr<List> list = it->second;
    // The length is read afresh before every call: listeners added meanwhile are called too,
    // and a removal shifts the later ones down.
    for (std::size_t index = 0; index < list->size(); ++index) {
        // This copy keeps the callback valid while it runs, even if a listener registers another
        // one and the vector reallocates.
        std::shared_ptr<const EventCallback> callback = (*list)[index];
        // Dead listeners are only skipped here, since erasing them would move the indices of the
        // running loop.
        if (callback->IsRedundant()) continue;
        (*callback)(sender, param);
    }
}

void EventDispatcher::RemoveListener(EventID eventID, const EventCallback& callback) {
    auto it = _listenersDict.find(eventID);
    if (it == _listenersDict.end()) return;
    List& list = *it->second;
    // Equality compares target and method, and only the first match goes: a callback registered
    // twice needs two removals.
    auto found = std::find_if(list.begin(), list.end(), [&](auto& cb) { return *cb == callback; });
    if (found == list.end()) return;
    list.erase(found);
    if (list.empty()) _listenersDict.erase(it);
}

void EventDispatcher::RemoveRedundancies() {
    for (auto it = _listenersDict.begin(); it != _listenersDict.end();) {
        std::erase_if(*it->second, [](auto& cb) { return cb->IsRedundant(); });
        // Erasing returns the following entry, so the loop must not advance again in that case.
        it = it->second->empty() ? _listenersDict.erase(it) : std::next(it);
    }
}

void EventDispatcher::ClearAllListener() {
    // A delivery already under way holds its own reference to its list and carries on through it.
    _listenersDict.clear();
}

std::size_t EventDispatcher::ListenerCount(EventID eventID) const {
    auto it = _listenersDict.find(eventID);
    return it == _listenersDict.end() ? 0 : it->second->size();
}

std::size_t EventDispatcher::ListenerCount() const {
    std::size_t count = 0;
    // Listeners whose owner is gone still count until RemoveRedundancies runs.
    for (const auto& [id, list] : _listenersDict) count += list->size();
    return count;
}

void EventDispatcherExtension::RegisterListener(engine::Component*, EventID eventID,
                                                EventCallback callback) {
    if (EventDispatcher::Instance)
        EventDispatcher::Instance->RegisterListener(eventID, std::move(callback));
}

void EventDispatcherExtension::PostEvent(engine::Component* sender, EventID eventID,
                                         const std::any& param) {
    if (EventDispatcher::Instance) EventDispatcher::Instance->PostEvent(eventID, sender, param);
}

void EventDispatcherExtension::PostEvent(engine::Component* sender, EventID eventID) {
    // Listeners get an empty std::any, for which the pointer form of any_cast gives null.
    PostEvent(sender, eventID, std::any{});
}

void EventDispatcherExtension::RemoveListener(engine::Component*, EventID eventID,
                                              const EventCallback& callback) {
    if (EventDispatcher::Instance) EventDispatcher::Instance->RemoveListener(eventID, callback);
}

}  // namespace velkarn
