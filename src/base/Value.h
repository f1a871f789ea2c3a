#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zq {

/// Where a value was written in the content.
struct Origin {
    std::shared_ptr<const std::string> file;
    int line = 0;
};

/// A piece of content: a text, a list or an ordered map, that remembers where it was written.
/// Numbers are text until someone asks for one. Asking a value for what it is not throws `ContentError`.
class Value {
public:
    using List = std::vector<Value>;
    using Map = std::vector<std::pair<std::string, Value>>;

    /// An empty text.
    Value();
    explicit Value(std::string text, Origin origin = {});
    explicit Value(List items, Origin origin = {});
    explicit Value(Map entries, Origin origin = {});

    bool IsText() const { return m_kind == Kind::Text; }
    bool IsList() const { return m_kind == Kind::List; }
    bool IsMap() const { return m_kind == Kind::Map; }
    const Origin& Where() const { return m_origin; }

    const std::string& Text() const;
    int Int() const;
    float Float() const;
    bool Bool() const;
    const List& Items() const;
    const Map& Entries() const;

    /// The entry of a map, or null.
    const Value* Find(std::string_view key) const;
    const Value& operator[](std::string_view key) const;

    /// The packaged form, origins included.
    std::string Encode() const;
    /// Throws `FormatError` for bytes that `Encode` did not write.
    static Value Decode(std::string_view bytes);

private:
    enum class Kind { Text, List, Map };

    Kind m_kind = Kind::Text;
    Origin m_origin;
    std::string m_text;
    List m_items;
    Map m_entries;
};

/// Bad content. The message reads `file:line: problem: "value"`.
class ContentError : public std::runtime_error {
public:
    ContentError(const Value& value, std::string_view problem);
};

}  // namespace zq
