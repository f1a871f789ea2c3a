/*
 * Holds content as a tree and turns it into compact bytes and back. The encoder and the decoder
 * walk the tree in the same depth-first order and build the same table of file names as they go,
 * so a name is stored once and then referred to by its index. A change to what one writes, or in
 * which order, must be matched in what the other reads. The typed accessors check the kind first
 * and throw an error that names the value's origin.
 */
#include "base/Value.h"

#include <algorithm>

#include <fmt/core.h>

#include "base/Numbers.h"

namespace zq {
namespace {

// Each value is packaged as its kind, its file, its line and its contents. Numbers take seven bits a byte. A file is
// an index into the files seen so far; one past them announces a new name.
enum Tag : char { kText = 't', kList = 'l', kMap = 'm' };

class Encoder {
public:
    // Counts go before contents, so a list or a map needs no end mark.
    void Put(const Value& value) {
        bytes += static_cast<char>(value.IsText() ? kText : value.IsList() ? kList : kMap);
        PutOrigin(value.Where());
        if (value.IsText()) {
            PutText(value.Text());
        } else if (value.IsList()) {
            PutNumber(value.Items().size());
            for (const Value& item : value.Items()) Put(item);
        } else {
            PutNumber(value.Entries().size());
            for (const auto& [key, entry] : value.Entries()) {
                PutText(key);
                Put(entry);
            }
        }
    }

    std::string bytes;

private:
    // The lowest seven bits go first, and every byte but the last has its high bit set: 300
    // becomes 0xAC 0x02.
    void PutNumber(std::size_t number) {
        for (; number >= 0x80; number >>= 7) bytes += static_cast<char>(number | 0x80);
        bytes += static_cast<char>(number);
    }

    void PutText(std::string_view text) {
        PutNumber(text.size());
        bytes += text;
    }

    void PutOrigin(const Origin& origin) {
        const std::string_view file = origin.file ? std::string_view(*origin.file) : "";
        const auto known = std::find(m_files.begin(), m_files.end(), file);
        // The index is written before the name is added, because growing the vector invalidates
        // `known`.
        PutNumber(known - m_files.begin());
        if (known == m_files.end()) PutText(m_files.emplace_back(file));
        // A negative line would turn into a huge unsigned number.
        PutNumber(std::max(origin.line, 0));
    }

    // Views into names that the origins own, so the encoded value must stay alive while the
    // encoder works.
    std::vector<std::string_view> m_files;
};

class Decoder {
public:
    explicit Decoder(std::string_view bytes) : m_bytes(bytes) {}

    Value Take(int depth = 0) {
        constexpr int kDeepest = 200;
        // Bounds the recursion: bytes that nest too deeply end in an error, not in a stack
        // overflow.
        Require(depth < kDeepest);
        const char tag = TakeBytes(1).front();
        Origin origin = TakeOrigin();
        if (tag == kText) return Value(TakeText(), std::move(origin));

        std::size_t count = TakeNumber();
        if (tag == kList) {
            Value::List items;
            // Nothing is reserved from the count, which is still unproven. One that is too large
            // runs out of bytes and throws.
            for (; count > 0; --count) items.push_back(Take(depth + 1));
            return Value(std::move(items), std::move(origin));
        }
        Require(tag == kMap);
        Value::Map entries;
        for (; count > 0; --count) {
            // Taken in a statement of its own, since the order in which function arguments are
            // evaluated is not fixed.
            std::string key = TakeText();
            entries.emplace_back(std::move(key), Take(depth + 1));
        }
        return Value(std::move(entries), std::move(origin));
    }

private:
    static void Require(bool condition) {
        if (!condition) throw FormatError("damaged packaged content");
    }

    std::string_view TakeBytes(std::size_t count) {
        Require(count <= m_bytes.size());
        const std::string_view taken = m_bytes.substr(0, count);
        m_bytes.remove_prefix(count);
        return taken;
    }

    std::size_t TakeNumber() {
        std::size_t number = 0;
        for (int shift = 0;; shift += 7) {
            // Four bytes at most, so a number stays below 2^28 = 268435456 and fits the int of a
            // line.
            Require(shift < 28);
            const auto byte = static_cast<unsigned char>(TakeBytes(1).front());
            number |= std::size_t{byte & 0x7FU} << shift;
            if (byte < 0x80) return number;
        }
    }

    std::string TakeText() { return std::string(TakeBytes(TakeNumber())); }

    Origin TakeOrigin() {
        const std::size_t file = TakeNumber();
        // A new name must join the table before the check below, which then rejects indexes beyond
        // it.
        if (file == m_files.size()) m_files.push_back(std::make_shared<const std::string>(TakeText()));
        Require(file < m_files.size());
        // Braces evaluate from left to right. Values from the same file share one string.
        return {m_files[file], static_cast<int>(TakeNumber())};
    }

    std::string_view m_bytes;
    std::vector<std::shared_ptr<const std::string>> m_files;
};

std::string Describe(const Value& value, std::string_view problem) {
    const auto& [file, line] = value.Where();
    const std::string place = file ? fmt::format("{}:{}: ", *file, line) : "";
    return fmt::format("{}{}{}", place, problem, value.IsText() ? fmt::format(": \"{}\"", value.Text()) : "");
}

}  // namespace

Value::Value() = default;
Value::Value(std::string text, Origin origin) : m_origin(std::move(origin)), m_text(std::move(text)) {}
Value::Value(List items, Origin origin) : m_kind(Kind::List), m_origin(std::move(origin)), m_items(std::move(items)) {}
Value::Value(Map entries, Origin origin)
    : m_kind(Kind::Map), m_origin(std::move(origin)), m_entries(std::move(entries)) {}

const std::string& Value::Text() const {
    if (!IsText()) throw ContentError(*this, "expected a single value");
    return m_text;
}

// A list or a map already fails in Text(), with "expected a single value".
int Value::Int() const {
    if (const auto number = TryParseInt(Text())) return *number;
    throw ContentError(*this, "expected a whole number");
}

float Value::Float() const {
    try {
        return ParseFloat(Text());
    } catch (const FormatError&) {
        throw ContentError(*this, "expected a number");
    }
}

bool Value::Bool() const {
    if (const auto flag = TryParseBool(Text())) return *flag;
    throw ContentError(*this, "expected true or false");
}

const Value::List& Value::Items() const {
    if (!IsList()) throw ContentError(*this, "expected a list");
    return m_items;
}

const Value::Map& Value::Entries() const {
    if (!IsMap()) throw ContentError(*this, "expected a map");
    return m_entries;
}

// Searches in order, so the first of duplicate keys wins. Null means a missing key; a text or a
// list throws in Entries().
const Value* Value::Find(std::string_view key) const {
    for (const auto& [name, entry] : Entries()) {
        if (name == key) return &entry;
    }
    return nullptr;
}

const Value& Value::operator[](std::string_view key) const {
    if (const Value* entry = Find(key)) return *entry;
    throw ContentError(*this, fmt::format("\"{}\" is missing", key));
}

std::string Value::Encode() const {
    Encoder encoder;
    encoder.Put(*this);
    // A member is not moved from implicitly on return; without the move the bytes would be copied.
    return std::move(encoder.bytes);
}

Value Value::Decode(std::string_view bytes) {
    return Decoder(bytes).Take();
}

ContentError::ContentError(const Value& value, std::string_view problem) : runtime_error(Describe(value, problem)) {}

}  // namespace zq
