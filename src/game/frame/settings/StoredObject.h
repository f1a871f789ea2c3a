#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

/// A view of one object in the stored form of the settings records. All numbers are 32-bit little-endian:
///
///     object  its size in bytes (-1: absent), its last index, an offset for each index (0: absent), the values
///     text    a byte count (-1: absent), UTF-8
///     array   an element count (-1: absent), the objects back to back
///
/// Whatever is absent reads as zero or empty. Whatever would lead outside the object throws `FormatError`.
class StoredObject {
public:
    /// The object that `bytes` begin with. They must outlive the view.
    explicit StoredObject(std::string_view bytes);

    bool IsAbsent() const { return m_bytes.empty(); }

    int Int(int index) const;
    float Float(int index) const;
    std::string Text(int index) const;
    StoredObject Object(int index) const;

    /// Each element becomes `Record::Read(element)`.
    template <class Record>
    std::vector<Record> Array(int index) const {
        std::vector<Record> records;
        for (const StoredObject& element : Elements(index)) records.push_back(Record::Read(element));
        return records;
    }

private:
    StoredObject() = default;

    /// From the value to the object's end.
    std::optional<std::string_view> ValueAt(int index) const;
    std::vector<StoredObject> Elements(int index) const;

    std::string_view m_bytes;
    int m_lastIndex = -1;
};

}  // namespace zq
