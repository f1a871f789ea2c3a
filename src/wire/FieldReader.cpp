/*
 * Quotes values and reads them back through a cursor. Each read stores the token and where its
 * field ended, and the next read starts one character after that; a start beyond the text means
 * that nothing is left.
 */
#include "wire/FieldReader.h"

#include "base/Text.h"

namespace zq::wire {

std::string Quote(std::string_view value) {
    if (value.find_first_of("`|") == std::string_view::npos) return std::string(value);
    // Without the blank, a final backslash would stand before the closing quote and make it read
    // as an escaped one.
    return '`' + Replace(value, "`", "\\`") + (value.ends_with('\\') ? " `" : "`");
}

void FieldReader::SetText(std::string_view text, std::size_t seek) {
    m_text = text.substr(0, text.find_last_not_of('\0') + 1);
    SetSeek(seek);
}

std::string FieldReader::NextToken() {
    if (AtEnd()) return {};

    // A lone backquote as the last character has nothing to quote and is read as plain text.
    if (m_next + 1 < m_text.size() && m_text[m_next] == '`') {
        ReadQuoted();
    } else {
        ReadPlain();
    }
    m_next = m_lastEnd == kNone ? kNone : m_lastEnd + 1;
    return m_token;
}

void FieldReader::Skip(int count) {
    for (int skipped = 0; skipped < count && !AtEnd(); ++skipped) NextToken();
}

std::string_view FieldReader::Rest() const {
    return AtEnd() ? std::string_view() : std::string_view(m_text).substr(m_next);
}

std::string FieldReader::GetText() const {
    if (m_lastEnd == kNone) return m_text;
    return m_lastEnd < m_text.size() ? m_text.substr(m_lastEnd + 1) : std::string();
}

void FieldReader::ReadPlain() {
    m_lastEnd = m_text.find(m_separator, m_next);
    // With no separator left, the length is huge and `substr` takes the rest.
    m_token = m_text.substr(m_next, m_lastEnd - m_next);
}

void FieldReader::ReadQuoted() {
    const std::size_t start = m_next + 1;
    const std::size_t close = FindClosingQuote(start);
    if (close == kNone) {
        m_token = m_text.substr(start);
        m_lastEnd = kNone;
        return;
    }
    m_token = Replace(std::string_view(m_text).substr(start, close - start), "\\`", "`");
    m_lastEnd = close + 1;
}

std::size_t FieldReader::FindClosingQuote(std::size_t from) const {
    for (std::size_t at = m_text.find('`', from); at != kNone; at = m_text.find('`', at + 1)) {
        const bool endsField = at + 1 == m_text.size() || m_text[at + 1] == m_separator;
        // A backquote before an ordinary character is text, not a close.
        if (endsField && m_text[at - 1] != '\\') return at;
    }
    return kNone;
}

}  // namespace zq::wire
