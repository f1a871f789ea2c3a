#include "pack/stages/Layout.h"

#include <algorithm>

#include "base/Text.h"

namespace zq::pack {
namespace {

std::optional<int> PositionIn(std::string_view signs, char sign) {
    const auto position = signs.find(sign);
    return position == std::string_view::npos ? std::nullopt : std::optional(static_cast<int>(position));
}

bool IsKnown(char cell) {
    return cell == sign::kEmpty || sign::IsBlock(cell) || sign::ItemCode(cell);
}

// Swaps b with d and q with p; other signs look the same from both sides.
char MirrorImage(char cell) {
    constexpr std::string_view kTriangles = "bdqp";
    constexpr std::string_view kImages = "dbpq";
    const auto triangle = PositionIn(kTriangles, cell);
    return triangle ? kImages[*triangle] : cell;
}

}  // namespace

std::optional<int> sign::SpecialCode(char sign) {
    return PositionIn(kSpecialBlocks, sign);
}

std::optional<int> sign::ItemCode(char sign) {
    return PositionIn(kItems, sign);
}

bool sign::IsBlock(char sign) {
    return sign == kSquare || SpecialCode(sign);
}

Layout::Layout(int lines) : m_lines(lines, std::string(kColumns, sign::kEmpty)) {}

Layout Layout::FromDrawing(const Value& drawing) {
    Layout layout;
    Origin origin = drawing.Where();
    for (const std::string& line : Split(Trim(drawing.Text()), "\n")) {
        ++origin.line;  // A drawing begins on the line after its name.
        if (line.size() != kColumns) throw ContentError(Value(line, origin), "a drawing is 11 cells wide");
        if (!std::ranges::all_of(line, IsKnown)) throw ContentError(Value(line, origin), "unknown sign");
        layout.m_lines.push_back(line);
    }
    // Reversed only after the checks, which count lines from the top to report the right one.
    std::reverse(layout.m_lines.begin(), layout.m_lines.end());
    return layout;
}

char Layout::At(int column, int line) const {
    const bool inside = column >= 0 && column < kColumns && line >= 0 && line < Lines();
    return inside ? m_lines[line][column] : sign::kEmpty;
}

void Layout::Set(int column, int line, char sign) {
    m_lines.at(line).at(column) = sign;
}

void Layout::Stack(const Layout& above) {
    // The gap is left out when there is nothing below. Five lines with three above make nine.
    if (!m_lines.empty()) m_lines.emplace_back(kColumns, sign::kEmpty);
    m_lines.insert(m_lines.end(), above.m_lines.begin(), above.m_lines.end());
}

Layout Layout::Flipped() const {
    Layout flipped = *this;
    for (std::string& line : flipped.m_lines) {
        std::ranges::reverse(line);
        // Moving the cells is not enough: each triangle must also turn into its mirror image.
        std::ranges::transform(line, line.begin(), MirrorImage);
    }
    return flipped;
}

}  // namespace zq::pack
