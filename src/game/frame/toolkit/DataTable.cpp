/*
 * Parses CSV into rows of cells through two callbacks, then answers searches from an index built
 * per column on first use. Line breaks are brought to LF before parsing and to CR LF in the stored
 * cells, and searched values get the same form so that they match.
 */
#include "game/frame/toolkit/DataTable.h"

#include <memory>
#include <utility>

#include <csv.h>
#include <fmt/core.h>

#include "base/Numbers.h"
#include "base/Text.h"

namespace zq {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Rows {
    std::vector<std::vector<std::string>> finished;
    std::vector<std::string> open;
};

void OnCell(void* bytes, std::size_t size, void* rows) {
    // The text holds no CR by now, so each LF becomes exactly one CR LF.
    static_cast<Rows*>(rows)->open.push_back(Replace({static_cast<const char*>(bytes), size}, "\n", "\r\n"));
}

void OnRowEnd(int /*terminator*/, void* context) {
    Rows& rows = *static_cast<Rows*>(context);
    rows.finished.push_back(std::exchange(rows.open, {}));
}

}  // namespace

DataTable::DataTable(std::string_view csv) {
    if (csv.starts_with(kByteOrderMark)) csv.remove_prefix(kByteOrderMark.size());
    // The parser reports every line end, so that blank lines count. CR LF must therefore reach it as one.
    const std::string text = Replace(Replace(csv, "\r\n", "\n"), "\r", "\n");

    csv_parser parser{};
    // The strict flags make a stray quote, or one still open at the end, an error instead of part
    // of a cell.
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
    const std::unique_ptr<csv_parser, decltype(&csv_free)> release(&parser, csv_free);
    // No character counts as a space, so the parser keeps blanks at the edges of cells.
    csv_set_space_func(&parser, [](unsigned char) { return 0; });

    Rows rows;
    // `csv_fini` delivers a last row that has no line end, so it must run before the rows are
    // taken.
    if (csv_parse(&parser, text.data(), text.size(), OnCell, OnRowEnd, &rows) != text.size() ||
        csv_fini(&parser, OnCell, OnRowEnd, &rows) != 0) {
        throw FormatError(fmt::format("a quote is misplaced in row {}", rows.finished.size()));
    }
    m_rows = std::move(rows.finished);
}

int DataTable::FindRow(int column, std::string_view value) const {
    const Index& index = IndexOf(column);
    const auto found = index.rows.find(Replace(Replace(value, "\r", ""), "\n", "\r\n"));
    if (found != index.rows.end()) return found->second;
    // If row 2 of 5 is too short, a value in row 0 or 1 is still found, but any other value
    // throws, even one in row 4.
    if (index.rowsCovered < RowCount()) {
        throw std::out_of_range(fmt::format("row {} has no column {}", index.rowsCovered, column));
    }
    return -1;
}

const DataTable::Index& DataTable::IndexOf(int column) const {
    const auto [entry, isNew] = m_indexes.try_emplace(column);
    Index& index = entry->second;
    if (!isNew) return index;
    for (const std::vector<std::string>& row : m_rows) {
        if (column < 0 || column >= std::ssize(row)) break;
        // The counter rises for duplicates too, while the first row is kept: cells a, b, a give
        // a=0, b=1 and 3 rows covered.
        index.rows.try_emplace(row[column], index.rowsCovered++);
    }
    return index;
}

}  // namespace zq
