/*
 * Joins fields into one row with '|' between them.
 */
#include "server/Fields.h"

#include "server/Refusal.h"
#include "wire/FieldReader.h"

namespace zq::server {

Fields& Fields::AddVerbatim(std::string_view row) {
    Require(m_text.size() + row.size() < kLongestRow);
    // The flag decides, not the text's length, since an empty first field still counts.
    if (!m_empty) m_text += '|';
    m_text += row;
    m_empty = false;
    return *this;
}

void Fields::Append(std::string_view text) {
    AddVerbatim(wire::Quote(text));
}

}  // namespace zq::server
