#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace zq {

class FieldSource;

/// The part of `RowList` that does not depend on the record.
class RowListBase {
public:
    /// Lays the rows out now and scrolls back to the start.
    void Rewind() const;

protected:
    Ref<SceneObject> MakeRow(std::string_view id) const;
    void DropRow(Ref<SceneObject> row) const;

private:
    friend void ReadField(const FieldSource& source, RowListBase& field);

    Ref<SceneObject> m_template;
};

/// In content, the name of the row template. It is hidden from then on.
void ReadField(const FieldSource& source, RowListBase& field);

/// Rows copied from a hidden template, each standing for a record. They go beside the template, whose parent's `Table`
/// or `Grid` lays them out before they are next drawn.
template <class Record>
class RowList : public RowListBase {
public:
    struct Entry {
        Ref<SceneObject> row;
        Record record;
    };

    /// Appends a row named "Item_" and its index.
    Ref<SceneObject> Add(Record record) { return Add(std::to_string(m_entries.size()), std::move(record)); }
    /// Appends a row named "Item_" and `id`.
    Ref<SceneObject> Add(std::string_view id, Record record) {
        const Ref<SceneObject> row = MakeRow(id);
        m_entries.push_back({row, std::move(record)});
        return row;
    }

    void Remove(Ref<SceneObject> row) {
        if (std::erase_if(m_entries, [&](const Entry& entry) { return entry.row == row; }) > 0) DropRow(row);
    }
    void Clear() {
        for (const Entry& entry : std::exchange(m_entries, {})) DropRow(entry.row);
    }

    /// The record of a row, given the row or anything inside it, such as a clicked button; null for anything else.
    Record* RecordOf(Ref<SceneObject> object) {
        for (Entry& entry : m_entries) {
            if (object && entry.row && object->IsInside(*entry.row)) return &entry.record;
        }
        return nullptr;
    }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

private:
    std::vector<Entry> m_entries;
};

/// The descendant of that name, shown or hidden and at any depth. Throws when there is none.
Ref<SceneObject> PartOf(Ref<SceneObject> row, std::string_view name);

/// `PartOf<Label>(row, "Label_금액")->SetText(price)`
template <class Component>
Ref<Component> PartOf(Ref<SceneObject> row, std::string_view name) {
    return PartOf(row, name)->template Get<Component>();
}

}  // namespace zq
