/*
 * Encodes a layout as lists of cell codes and types, decodes it again, and writes records as JSON.
 * `SetCells` and `Cells` are opposites and share `PlacementOrder`, which decides which cell each
 * type belongs to. `CheckMap` decodes a record and compares the result with the drawing, so a
 * change to one direction alone shows up there.
 */
#include "pack/stages/MapRecord.h"

#include <algorithm>
#include <tuple>

#include <fmt/format.h>

#include "base/Numbers.h"
#include "base/Text.h"

namespace zq::pack {
namespace {

constexpr int kDataVersion = 1;

struct Cell {
    int column;
    int line;
};

void Require(bool holds, const char* rule) {
    if (!holds) throw FormatError(rule);
}

int Stride(const MapRecord& map) {
    return map.GeneratedByTool ? Layout::kMiddle + 1 : Layout::kColumns;
}

/// The cells that a list of codes fills, in the order in which they take their types: first what the build places, a
/// mirror cell right after its cell, then each entering line from the left.
std::vector<Cell> PlacementOrder(const MapRecord& map, const std::vector<int>& codes) {
    std::vector<Cell> cells;
    for (const int code : codes) {
        const Cell cell{code % Stride(map), code / Stride(map)};
        Require(code >= 0 && cell.line < map.Lines(), "a cell lies outside the map");
        cells.push_back(cell);
        // The middle column is its own mirror image and would be filled twice. Its cells are
        // listed for each line instead.
        if (map.GeneratedByTool && cell.column != Layout::kMiddle) {
            cells.push_back(
                {Layout::kColumns - 1 - cell.column, map.reverseBowl ? map.Lines() - 1 - cell.line : cell.line});
        }
    }
    const auto entering = std::stable_partition(
        cells.begin(), cells.end(), [&](Cell cell) { return map.startLine + cell.line <= MapRecord::kBoardHeight; });
    std::sort(entering, cells.end(),
              [](Cell a, Cell b) { return std::tie(a.line, a.column) < std::tie(b.line, b.column); });
    return cells;
}

std::vector<int> TypesOf(const std::vector<Cell>& cells, const Layout& layout, std::optional<int> (*codeOf)(char)) {
    std::vector<int> types;
    for (const auto [column, line] : cells) {
        const std::optional<int> code = codeOf(layout.At(column, line));
        // Finds a partner cell of the wrong kind, but only for items and special blocks. Squares
        // have no types; a difference there is found when `CheckMap` compares the layouts.
        Require(code.has_value(), "the two sides of a mirror-built map differ");
        types.push_back(*code);
    }
    return types;
}

void Place(Layout& layout, Cell cell, char sign) {
    // The three cell lists are placed into one layout, so this also catches a cell that two
    // different lists claim.
    Require(layout.At(cell.column, cell.line) == sign::kEmpty, "a cell is used twice");
    layout.Set(cell.column, cell.line, sign);
}

void PlaceTyped(Layout& layout, const std::vector<Cell>& cells, const std::vector<int>& types, std::string_view signs) {
    Require(cells.size() == types.size(), "a type list needs one entry for each of its cells");
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Require(types[i] >= 0 && types[i] < std::ssize(signs), "a type list holds an unknown code");
        Place(layout, cells[i], signs[types[i]]);
    }
}

void CheckBlocks(const MapRecord& map, const Layout& layout) {
    bool anyBreakable = false;
    for (int line = 0; line < layout.Lines(); ++line) {
        for (int column = 0; column < Layout::kColumns; ++column) {
            const char cell = layout.At(column, line);
            if (!sign::IsBlock(cell)) continue;
            // The list of hit points may be shorter than the map, as long as the lines beyond it
            // hold no block.
            Require(line < std::ssize(map.blockLifePagoda) && map.blockLifePagoda[line] >= 1,
                    "a line with a block needs at least 1 hit point");
            anyBreakable = anyBreakable || cell != sign::kUnbreakable;
        }
    }
    Require(anyBreakable, "a map needs a breakable block");
}

std::string RecordText(const MapRecord& map) {
    const auto list = [](const std::vector<int>& numbers) { return fmt::format("[{}]", fmt::join(numbers, ",")); };
    // The values are matched to the names by position alone, so both must change together.
    // `blockTypeList` belongs to `herockConstell`, not to `blockConstell`. Doubled braces print as
    // single ones.
    return fmt::format(
        R"({{"index":{},"startLine":{},"endLine":{},"blockConstell":{},"itemConstell":{},"herockConstell":{},)"
        R"("blockTypeList":{},"itemTypeList":{},"blockLifePagoda":{},"reverseBowl":{},"firstBallPos":{},)"
        R"("ballLife":{},"GeneratedByTool":{}}})",
        map.index, map.startLine, map.endLine, list(map.blockConstell), list(map.itemConstell),
        list(map.herockConstell), list(map.blockTypeList), list(map.itemTypeList), list(map.blockLifePagoda),
        map.reverseBowl, map.firstBallPos, map.ballLife, map.GeneratedByTool);
}

}  // namespace

// `startLine`, `GeneratedByTool` and `reverseBowl` must be set before: they decide the last line,
// the stride and the order of the types. Earlier cell lists are replaced.
void MapRecord::SetCells(const Layout& layout) {
    endLine = startLine + layout.Lines() - 1;
    blockConstell = itemConstell = herockConstell = {};
    const int stride = Stride(*this);
    // For a tool-built map this reads only the left columns and the middle; the right side is
    // looked at by `TypesOf`.
    for (int code = 0; code < stride * layout.Lines(); ++code) {
        const char cell = layout.At(code % stride, code / stride);
        if (cell == sign::kSquare) blockConstell.push_back(code);
        if (sign::ItemCode(cell)) itemConstell.push_back(code);
        if (sign::SpecialCode(cell)) herockConstell.push_back(code);
    }
    itemTypeList = TypesOf(PlacementOrder(*this, itemConstell), layout, sign::ItemCode);
    blockTypeList = TypesOf(PlacementOrder(*this, herockConstell), layout, sign::SpecialCode);
}

Layout MapRecord::Cells() const {
    // Checked before the layout is sized by this number.
    Require(Lines() >= 1, "a map needs a line");
    Layout layout(Lines());
    for (const Cell cell : PlacementOrder(*this, blockConstell)) Place(layout, cell, sign::kSquare);
    PlaceTyped(layout, PlacementOrder(*this, itemConstell), itemTypeList, sign::kItems);
    PlaceTyped(layout, PlacementOrder(*this, herockConstell), blockTypeList, sign::kSpecialBlocks);
    return layout;
}

void CheckMap(const MapRecord& map, int position, const Layout& drawn) {
    Require(map.index == position, "a map's index is its position");
    Require(map.ballLife >= 1, "a map needs a ball");
    Require(map.startLine >= 1 && map.startLine <= MapRecord::kBoardHeight, "a map starts on line 1 to 11");
    Require(map.firstBallPos >= 0 && map.firstBallPos < Layout::kColumns, "the first shot leaves column 0 to 10");
    const Layout built = map.Cells();
    // Catches what the codes cannot express, such as a square on the right of a mirror-built map
    // with no partner on the left.
    Require(built == drawn, "the game would not build what is drawn");
    CheckBlocks(map, built);
}

std::string MapFileText(std::span<const MapRecord> maps) {
    std::vector<std::string> records;
    std::ranges::transform(maps, std::back_inserter(records), RecordText);
    // Puts each record on a line of its own.
    return fmt::format("{{\"DataVersion\":{},\"Map\":[\n{}\n]}}\n", kDataVersion, Join(records, ",\n"));
}

}  // namespace zq::pack
