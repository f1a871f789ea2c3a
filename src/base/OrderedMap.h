#pragma once

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zq {

/// A map that is walked in insertion order. Lookups are linear: it is meant for dozens of entries, not thousands.
/// Adding or removing an entry invalidates references and iterators.
template <class Key, class Mapped>
class OrderedMap {
public:
    using Entry = std::pair<Key, Mapped>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) (*this)[entry.first] = entry.second;
    }

    /// Null when the key is absent.
    const Mapped* Find(const auto& key) const {
        for (const Entry& entry : m_entries) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    Mapped* Find(const auto& key) { return const_cast<Mapped*>(std::as_const(*this).Find(key)); }

    bool Contains(const auto& key) const { return Find(key) != nullptr; }

    /// Throws `std::out_of_range` when the key is absent.
    const Mapped& At(const auto& key) const {
        if (const Mapped* found = Find(key)) return *found;
        throw std::out_of_range("no such key");
    }
    Mapped& At(const auto& key) { return const_cast<Mapped&>(std::as_const(*this).At(key)); }

    /// Appends an entry when the key is absent.
    Mapped& operator[](const Key& key) {
        if (Mapped* found = Find(key)) return *found;
        return m_entries.emplace_back(key, Mapped{}).second;
    }

    bool Remove(const auto& key) {
        return std::erase_if(m_entries, [&](const Entry& entry) { return entry.first == key; }) > 0;
    }
    void Clear() { m_entries.clear(); }

    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> m_entries;
};

}  // namespace zq
