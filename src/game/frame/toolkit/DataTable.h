#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zq {

/// Rows of text cells, read from CSV. There is no header, rows may differ in length, and a blank line is a row without
/// cells. A line break inside a cell is kept as CR LF.
class DataTable {
public:
    /// Throws `FormatError`.
    explicit DataTable(std::string_view csv);

    int RowCount() const { return static_cast<int>(m_rows.size()); }
    /// Throws `std::out_of_range`.
    const std::string& Cell(int column, int row) const { return m_rows.at(row).at(column); }

    /// The first row that holds `value` in that column, whatever its line breaks; or -1. A row that is too short for
    /// the column ends the search with `std::out_of_range`.
    int FindRow(int column, std::string_view value) const;

private:
    /// A column's cells, down to the first row that is too short.
    struct Index {
        std::unordered_map<std::string, int> rows;
        int rowsCovered = 0;
    };

    const Index& IndexOf(int column) const;

    std::vector<std::vector<std::string>> m_rows;
    mutable std::map<int, Index> m_indexes;
};

}  // namespace zq
