#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zq::wire {

/// `value` in a form that `FieldReader` reads as one field. There is no escape for a backslash, so a value that needs
/// quotes and ends in one gains a blank.
std::string Quote(std::string_view value);

/// A cursor over a row of fields. A field runs to the next separator, unless it begins with a backquote: then it runs
/// to a backquote that ends the field, and backslash-backquote inside it stands for a backquote. What follows the last
/// separator is always a field, so "" holds one field and "a|" two.
class FieldReader {
public:
    explicit FieldReader(std::string_view text = {}, std::size_t seek = 0) { SetText(text, seek); }

    /// Starts over on another text, less its trailing NULs. The separator stays.
    void SetText(std::string_view text, std::size_t seek = 0);
    void SetSeek(std::size_t index) { m_next = m_lastEnd = index; }
    void SetParser(char separator) { m_separator = separator; }

    /// The next field; empty once the text is used up.
    std::string NextToken();
    void Skip(int count);
    bool AtEnd() const { return m_next > m_text.size(); }

    /// The unread fields as they stand, quotes and all; empty once the text is used up.
    std::string_view Rest() const;

    /// What follows the separator that ended the last field. Unlike `Rest`, it leaves out the first character when no
    /// field has been read, and it is the whole text after a last field that was unquoted or unterminated.
    std::string GetText() const;

    const std::string& Text() const { return m_text; }
    /// The field last read.
    const std::string& Token() const { return m_token; }

private:
    static constexpr std::size_t kNone = std::string::npos;

    void ReadPlain();
    void ReadQuoted();
    std::size_t FindClosingQuote(std::size_t from) const;

    std::string m_text;
    std::string m_token;
    std::size_t m_next = 0;
    std::size_t m_lastEnd = 0;
    char m_separator = '|';
};

}  // namespace zq::wire
