#pragma once

#include <span>
#include <string>
#include <vector>

#include "pack/stages/Layout.h"

namespace zq::pack {

/// One map as the game reads it, under the keys of the file.
struct MapRecord {
    /// The lines up to this height stand on the board from the start; the others enter one a turn.
    static constexpr int kBoardHeight = 11;

    int Lines() const { return endLine - startLine + 1; }

    /// Writes the cell and type lists. `startLine` and the two mirror flags must be set before; of a mirror-built map
    /// only the left half is taken as a pattern, so `CheckMap` tells whether the layout really has that symmetry.
    void SetCells(const Layout& layout);
    /// The board that the game will build. Throws `FormatError` for a cell out of range or used twice, an unknown code
    /// and a type list of the wrong length.
    Layout Cells() const;

    int index = 0;
    int startLine = 0;
    int endLine = 0;
    std::vector<int> blockConstell;
    std::vector<int> itemConstell;
    std::vector<int> herockConstell;
    std::vector<int> blockTypeList;
    std::vector<int> itemTypeList;
    std::vector<int> blockLifePagoda;
    bool reverseBowl = false;
    int firstBallPos = Layout::kMiddle;
    int ballLife = 0;
    bool GeneratedByTool = false;
};

/// Throws `FormatError` unless the map can stand at that position of its list and builds exactly `drawn`.
void CheckMap(const MapRecord& map, int position, const Layout& drawn);

/// The text of a map file.
std::string MapFileText(std::span<const MapRecord> maps);

}  // namespace zq::pack
