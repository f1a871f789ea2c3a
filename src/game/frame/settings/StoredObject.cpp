#include "game/frame/settings/StoredObject.h"

#include <bit>
#include <cstdint>

#include "base/Numbers.h"

namespace zq {
namespace {

constexpr int kWord = 4;
constexpr int kHeader = 2 * kWord;
constexpr int kAbsent = -1;

void Require(bool isSound) {
    if (!isSound) throw FormatError("a settings record is malformed");
}

int FirstWord(std::string_view bytes) {
    Require(bytes.size() >= kWord);
    std::uint32_t word = 0;
    for (int index = kWord - 1; index >= 0; --index) word = word << 8 | static_cast<unsigned char>(bytes[index]);
    return static_cast<std::int32_t>(word);
}

/// Takes the count that a text or an array begins with. No element is smaller than a byte.
int TakeCount(std::string_view& bytes) {
    const int count = FirstWord(bytes);
    bytes.remove_prefix(kWord);
    Require(count >= kAbsent && count <= std::ssize(bytes));
    return count == kAbsent ? 0 : count;
}

}  // namespace

StoredObject::StoredObject(std::string_view bytes) {
    const int size = FirstWord(bytes);
    if (size == kAbsent) return;
    Require(size >= kHeader && size <= std::ssize(bytes));
    m_bytes = bytes.substr(0, size);
    m_lastIndex = FirstWord(m_bytes.substr(kWord));
    Require(m_lastIndex >= -1 && m_lastIndex < (size - kHeader) / kWord);
}

std::optional<std::string_view> StoredObject::ValueAt(int index) const {
    if (index < 0 || index > m_lastIndex) return {};
    const int offset = FirstWord(m_bytes.substr(kHeader + index * kWord));
    if (offset == 0) return {};
    Require(offset >= kHeader + (m_lastIndex + 1) * kWord && offset < std::ssize(m_bytes));
    return m_bytes.substr(offset);
}

int StoredObject::Int(int index) const {
    const auto value = ValueAt(index);
    return value ? FirstWord(*value) : 0;
}

float StoredObject::Float(int index) const {
    return std::bit_cast<float>(Int(index));
}

std::string StoredObject::Text(int index) const {
    auto value = ValueAt(index);
    if (!value) return {};
    const int length = TakeCount(*value);
    return std::string(value->substr(0, length));
}

StoredObject StoredObject::Object(int index) const {
    const auto value = ValueAt(index);
    return value ? StoredObject(*value) : StoredObject();
}

std::vector<StoredObject> StoredObject::Elements(int index) const {
    std::vector<StoredObject> elements;
    auto rest = ValueAt(index);
    for (int left = rest ? TakeCount(*rest) : 0; left > 0; --left) {
        const StoredObject& element = elements.emplace_back(*rest);
        rest->remove_prefix(element.IsAbsent() ? kWord : element.m_bytes.size());
    }
    return elements;
}

}  // namespace zq
