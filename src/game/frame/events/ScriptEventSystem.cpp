/*
 * Keeps one immutable listener list per event type. Registering and removing build a new list and
 * swap it in, while a delivery holds on to the list it began with. If the first of two handlers
 * registers a third, the running delivery still calls two and the next one calls three.
 */
#include "game/frame/events/ScriptEventSystem.h"

#include <fmt/core.h>

#include "engine/scene/TypeRegistry.h"

namespace zq {

void ScriptEventSystem::RegisterListener(std::type_index type, Listener listener) {
    EventData& listeners = _eventMap[type];
    // A type seen for the first time has just been given a null list by the lookup above.
    std::vector<Listener> longer = listeners ? *listeners : std::vector<Listener>();
    longer.push_back(std::move(listener));
    listeners = std::make_shared<std::vector<Listener>>(std::move(longer));
}

void ScriptEventSystem::Unregister(const std::type_info& type, Behaviour& target,
                                   const std::function<bool(const std::any&)>& isMethod) {
    const auto isHandler = [&](const Listener& listener) {
        return listener.target.Get() == &target && isMethod(listener.method);
    };
    const auto entry = _eventMap.find(type);
    if (entry == _eventMap.end() || !RemoveIf(entry->second, isHandler)) {
        throw std::logic_error(fmt::format("No listener: {}({})", target.TypeName(), TypeName(type)));
    }
}

void ScriptEventSystem::UnregisterListenerAll(Ref<Behaviour> target) {
    for (auto& [type, listeners] : _eventMap) {
        RemoveIf(listeners, [&](const Listener& listener) { return listener.target == target; });
    }
}

// Erases all matches, so a handler registered twice goes in one call. Without a match the shared
// list stays as it was.
bool ScriptEventSystem::RemoveIf(EventData& listeners, const std::function<bool(const Listener&)>& isUnwanted) {
    std::vector<Listener> kept = *listeners;
    if (std::erase_if(kept, isUnwanted) == 0) return false;
    listeners = std::make_shared<std::vector<Listener>>(std::move(kept));
    return true;
}

void ScriptEventSystem::Deliver(std::type_index type, const void* event) const {
    const auto entry = _eventMap.find(type);
    if (entry == _eventMap.end()) return;
    // This copy of the pointer keeps the list alive if a handler replaces the entry during the
    // loop.
    const EventData listeners = entry->second;
    for (const Listener& listener : *listeners) {
        // Checked right before each call, because an earlier handler may have destroyed this
        // target.
        if (listener.target) listener.call(event);
    }
}

}  // namespace zq
