/*
 * Gives entities ids from a table of reusable slots; a slot's generation rises on release, so old
 * ids stop resolving. A copy scope reserves an id for each listed original and notes it in the
 * original's slot, where the entity copy constructor and copied references find it. Closing the
 * scope frees the ids that no copy took.
 */
#include "engine/scene/Entity.h"

#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"

namespace zq {
namespace {

struct Slot {
    Entity* tenant = nullptr;
    // Starts at 1, so the default id with generation 0 does not match a new slot.
    std::uint32_t generation = 1;
    /// Reserved for the tenant's copy while a `CopyScope` is open.
    EntityId copy;
};

struct Table {
    EntityId Reserve() {
        if (vacant.empty()) {
            vacant.push_back(static_cast<std::uint32_t>(slots.size()));
            slots.emplace_back();
        }
        const std::uint32_t slot = vacant.back();
        vacant.pop_back();
        return {slot, slots[slot].generation};
    }

    void Release(EntityId id) {
        // Overwriting the slot also clears its tenant and copy.
        slots[id.slot] = {.generation = id.generation + 1};
        vacant.push_back(id.slot);
    }

    Slot* Find(EntityId id) {
        return id.slot < slots.size() && slots[id.slot].generation == id.generation ? &slots[id.slot] : nullptr;
    }

    std::vector<Slot> slots;
    std::vector<std::uint32_t> vacant;
};

// Never destroyed: process-wide objects still test their references while the program ends.
[[clang::no_destroy]] constinit Table g_table;

}  // namespace

Entity::Entity() : m_id(g_table.Reserve()) {
    g_table.slots[m_id.slot].tenant = this;
}

Entity::Entity(const Entity& original) : m_id(CopyScope::Redirect(original.m_id)) {
    // An unchanged id means that no copy was reserved, so a fresh one is taken.
    if (m_id == original.m_id) m_id = g_table.Reserve();
    g_table.slots[m_id.slot].tenant = this;
}

Entity::~Entity() {
    g_table.Release(m_id);
}

Entity* Entity::Resolve(EntityId id) {
    const Slot* slot = g_table.Find(id);
    return slot ? slot->tenant : nullptr;
}

CopyScope::CopyScope(std::span<const EntityId> originals) : m_originals(originals) {
    for (const EntityId original : originals) {
        // Reserving may move the slots, so it must finish before the original's slot is accessed.
        const EntityId copy = g_table.Reserve();
        g_table.slots[original.slot].copy = copy;
    }
    s_isOpen = true;
}

CopyScope::~CopyScope() {
    s_isOpen = false;
    for (const EntityId original : m_originals) {
        const EntityId copy = std::exchange(g_table.slots[original.slot].copy, {});
        const Slot* slot = g_table.Find(copy);
        // A reserved id without a tenant was never used, for instance when copying broke off.
        if (slot && !slot->tenant) g_table.Release(copy);
    }
}

EntityId CopyScope::CopyOf(EntityId id) {
    const Slot* slot = g_table.Find(id);
    return slot && slot->copy != EntityId{} ? slot->copy : id;
}

MissingReference::MissingReference(const std::type_info& type)
    : logic_error("used a missing or destroyed " + TypeName(type)) {}

}  // namespace zq
