#pragma once

#include <vector>

namespace zq {

/// One stage or duel map. Its lines count upwards from the one nearest the end line.
struct TableData_Map {
    int LineCount() const { return endLine - startLine + 1; }

    /// Its position in its list.
    int index = 0;
    /// How many rows above the end line the map begins.
    int startLine = 0;
    int endLine = 0;
    // Cell codes, x + 11 line, or x + 6 line when mirror-built: of squares, of items and adders, of special blocks.
    std::vector<int> blockConstell;
    std::vector<int> itemConstell;
    std::vector<int> herockConstell;
    // The codes of the special blocks and of the items, in the order they are placed.
    std::vector<int> blockTypeList;
    std::vector<int> itemTypeList;
    /// Hit points by line.
    std::vector<int> blockLifePagoda;
    /// Mirrors by a half turn instead of left to right.
    bool reverseBowl = false;
    /// The column of the first launch.
    int firstBallPos = 0;
    /// The number of balls; 0 in the record that stands for no map.
    int ballLife = 0;
    /// Mirror-built: only the left half and the middle column are stored.
    bool GeneratedByTool = false;
};

}  // namespace zq
