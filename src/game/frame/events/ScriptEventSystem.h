#pragma once

#include <any>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace zq {

/// Delivers application-wide events, which are plain structs, to the behaviours that asked for their type.
/// Main thread only. The one bus is `G::EventSystem()`.
class ScriptEventSystem {
public:
    /// Handlers run in the order they were registered, and twice if they were registered twice.
    template <class Event, class Target>
    void RegisterListener(Target* target, void (Target::*handler)(const Event&)) {
        const auto call = [target, handler](const void* event) {
            (target->*handler)(*static_cast<const Event*>(event));
        };
        RegisterListener(typeid(Event), {target, handler, call});
    }
    template <class Event, class Target>
    void RegisterListener(Target* target, void (Target::*handler)()) {
        RegisterListener(typeid(Event), {target, handler, [target, handler](const void*) { (target->*handler)(); }});
    }

    /// Throws when that handler of that target is not registered.
    template <class Event, class Target>
    void UnregisterListener(Target* target, void (Target::*handler)(const Event&)) {
        Unregister(typeid(Event), *target, [handler](const std::any& method) {
            const auto* other = std::any_cast<decltype(handler)>(&method);
            return other && *other == handler;
        });
    }
    void UnregisterListenerAll(Ref<Behaviour> target);

    /// What a handler changes about the listeners counts from the next trigger, but a destroyed target is never called.
    /// What a handler throws ends the delivery and reaches the caller.
    template <class Event>
    void Trigger(const Event& event) const {
        Deliver(typeid(Event), &event);
    }

private:
    struct Listener {
        Ref<Behaviour> target;
        std::any method;
        std::function<void(const void*)> call;
    };
    /// Replaced rather than changed, so that a delivery keeps its list without copying it.
    using EventData = std::shared_ptr<const std::vector<Listener>>;

    void RegisterListener(std::type_index type, Listener listener);
    void Unregister(const std::type_info& type, Behaviour& target,
                    const std::function<bool(const std::any&)>& isMethod);
    void Deliver(std::type_index type, const void* event) const;
    static bool RemoveIf(EventData& listeners, const std::function<bool(const Listener&)>& isUnwanted);

    std::unordered_map<std::type_index, EventData> _eventMap;
};

}  // namespace zq
