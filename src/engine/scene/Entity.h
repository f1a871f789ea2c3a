#pragma once

#include <cstdint>
#include <span>

namespace zq {

/// A slot of the entity table and the generation of its tenant. The default names nothing.
struct EntityId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    auto operator<=>(const EntityId&) const = default;
};

/// Whatever a `Ref` can point to: a scene object or a behaviour. Main thread only.
class Entity {
public:
    virtual ~Entity();
    Entity& operator=(const Entity&) = delete;

    EntityId Id() const { return m_id; }

    /// Null once that entity is gone.
    static Entity* Resolve(EntityId id);

protected:
    Entity();
    /// A copy is another entity, with an id of its own.
    Entity(const Entity& original);

private:
    EntityId m_id;
};

/// While it lives, a copied `Ref` to one of the originals points to the copy of that original instead, whether or not
/// that copy has been made yet. So plain copy constructors copy a tree with all its inner references, wherever in a
/// behaviour they are kept.
class CopyScope {
public:
    explicit CopyScope(std::span<const EntityId> originals);
    ~CopyScope();
    CopyScope(const CopyScope&) = delete;
    CopyScope& operator=(const CopyScope&) = delete;

    static EntityId Redirect(EntityId id) { return s_isOpen ? CopyOf(id) : id; }

private:
    static EntityId CopyOf(EntityId id);

    static inline thread_local constinit bool s_isOpen = false;
    std::span<const EntityId> m_originals;
};

}  // namespace zq
