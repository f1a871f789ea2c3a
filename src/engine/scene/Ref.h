#pragma once

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Entity.h"

namespace zq {

class MissingReference : public std::logic_error {
public:
    explicit MissingReference(const std::type_info& type);
};

/// A weak handle to a scene object or a behaviour. Once the target is destroyed the handle reads as absent, and using
/// an absent handle throws `MissingReference`. `Target` may be incomplete wherever the handle is only held or tested.
///
/// Entities are freed at the end of a frame and never sooner, so a plain reference is safe within one call. Keep a
/// `Ref` in members, in captures and across a `co_await`.
template <class Target>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class Other>
        requires std::is_convertible_v<Other*, Target*>
    Ref(Other* target) : m_id(target ? target->Entity::Id() : EntityId{}) {}
    template <class Other>
        requires std::is_convertible_v<Other*, Target*>
    Ref(Other& target) : Ref(&target) {}
    template <class Other>
        requires std::is_convertible_v<Other*, Target*>
    Ref(const Ref<Other>& other) : m_id(other.Id()) {}

    Ref(const Ref& other) noexcept : m_id(CopyScope::Redirect(other.m_id)) {}
    Ref& operator=(const Ref& other) noexcept {
        m_id = CopyScope::Redirect(other.m_id);
        return *this;
    }

    /// Null when absent.
    Target* Get() const { return static_cast<Target*>(Entity::Resolve(m_id)); }

    Target& operator*() const {
        if (Target* target = Get()) return *target;
        throw MissingReference(typeid(Target));
    }
    Target* operator->() const { return &**this; }
    explicit operator bool() const { return Entity::Resolve(m_id) != nullptr; }

    /// Absent unless the target is an `Other`.
    template <class Other>
    Ref<Other> As() const {
        return dynamic_cast<Other*>(Entity::Resolve(m_id));
    }

    /// Stays the same after the target is gone, so it can key a map.
    EntityId Id() const { return m_id; }

    /// All absent handles are equal.
    friend bool operator==(const Ref& left, const Ref& right) {
        return Entity::Resolve(left.m_id) == Entity::Resolve(right.m_id);
    }

private:
    EntityId m_id;
};

}  // namespace zq
